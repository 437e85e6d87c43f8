#include "play/FrameUpdate.h"

#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/Enemy.h"
#include "game/GameState.h"
#include "particles/ParticleSystem.h"
#include "platform/PolledControl.h"
#include "play/Game.h"
#include "support/FreshScene.h"

namespace {

using FrameUpdate = ScriptedGame;

std::string stdoutOfFrame(double time) {
    testing::internal::CaptureStdout();
    updateFrame(time, 1.0 / 60.0);
    return testing::internal::GetCapturedStdout();
}

TEST_F(FrameUpdate, WinIsAnnouncedOnceWithTheClockInSixDigits) {
    const struct {
        double time;
        const char* printed;
    } cases[] = {
        {83.25173, "83.2517"},      {90.5, "90.5"}, {456.7891, "456.789"}, {3.0, "3"},
        {1234567.0, "1.23457e+06"},
    };
    input = &script;
    for (const auto& c : cases) {
        resetGameState();
        settings.killsToWin = 0;
        EXPECT_EQ(stdoutOfFrame(c.time), std::string("YOU WON!!! TIME: ") + c.printed + "\n");
        EXPECT_TRUE(gameState.won);
        EXPECT_EQ(gameState.endTime, static_cast<double>(static_cast<float>(c.time)));
        EXPECT_EQ(stdoutOfFrame(c.time + 1.0), "");
    }
}

TEST_F(FrameUpdate, KillThatReachesTheTargetWinsInTheSameFrame) {
    settings.killsToWin = 1;
    settings.numEnemies = 1;
    FrameStepper frames(script, 10.0);
    frames.step();
    ASSERT_EQ(gameState.enemyCount, 1);
    gameState.playStarted = true;
    for (ModelInstance* object : instanceList) {
        if (auto* enemy = dynamic_cast<Enemy*>(object)) {
            enemy->markForRemoval();
        }
    }

    testing::internal::CaptureStdout();
    frames.step();
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(gameState.killCount, 1);
    EXPECT_TRUE(gameState.won);
    EXPECT_EQ(printed.rfind("YOU WON!!! TIME: ", 0), 0u) << printed;
}

// Before the first control only contacts, mouse look, the light and spawning run: the
// enemies appear at once and hang where they appeared, the player waits at its start, and
// no particle exists.
TEST_F(FrameUpdate, NothingMovesBeforeTheFirstControl) {
    const struct {
        int enemies;
        double seconds;
    } cases[] = {{3, 0.5}, {10, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enemies);
        resetGame();
        settings.numEnemies = c.enemies;
        ScriptedInput idle;
        FrameStepper frames(idle, 1.0);
        frames.step();
        std::vector<glm::vec3> spawned;
        for (const ModelInstance* object : instanceList) {
            if (const auto* enemy = dynamic_cast<const Enemy*>(object)) {
                spawned.push_back(enemy->position);
            }
        }
        ASSERT_EQ(static_cast<int>(spawned.size()), c.enemies);

        frames.runUntil(1.0 + c.seconds);

        EXPECT_FALSE(gameState.playStarted);
        EXPECT_EQ(player->position, glm::vec3(-40.0f, 20.0f, 40.0f));
        std::vector<glm::vec3> now;
        for (const ModelInstance* object : instanceList) {
            if (const auto* cube = dynamic_cast<const Player*>(object)) {
                EXPECT_EQ(glm::vec3(cube->transform[3]), cube->position) << "drawn where it is";
            }
            if (const auto* enemy = dynamic_cast<const Enemy*>(object)) {
                now.push_back(enemy->position);
            }
        }
        EXPECT_EQ(now, spawned);
        EXPECT_EQ(gameState.enemyCount, c.enemies);
        EXPECT_EQ(particleSystem.size(), 0u);
        // Mouse look and the light run regardless.
        EXPECT_EQ(idle.cursorResetCount(), frames.frameCount());
        EXPECT_GT(light.range, 0.0f);
    }
}

TEST_F(FrameUpdate, FirstControlStartsPlay) {
    script.hold(GLFW_KEY_W, 1.2, 1.3);
    FrameStepper frames(script, 1.0);
    frames.runUntil(1.18);
    EXPECT_FALSE(gameState.playStarted);
    frames.runUntil(1.25);
    EXPECT_TRUE(gameState.playStarted);
    EXPECT_TRUE(player->tumbling);
    // With nothing under it, the cube has started to fall.
    EXPECT_LT(player->position.y, 20.0f);
}

TEST_F(FrameUpdate, ALongFrameIsSimulatedInShortSteps) {
    // The first frame spans the whole start-up; with W held from the start the cube falls
    // and tumbles through that time in steps of at most a 60 Hz tick, short enough to land on
    // the floor, and no further back than a second.
    script.hold(GLFW_KEY_W, 0.0, 10.0);
    input = &script;
    script.setTime(0.5);
    updateFrame(0.5, 0.5);
    ASSERT_TRUE(gameState.playStarted);
    EXPECT_NEAR(player->position.y, 20.0f - 32.0f * 0.5f, 1e-3f);
    EXPECT_GT(player->rollAngles.x, 0.0f) << "tumbles ended and began again within the frame";

    const glm::vec3 before = player->position;
    script.setTime(10.0);
    updateFrame(10.0, 9.5);
    // A second of tumbling carries the cube about 12 units; the whole stall would carry it
    // off the level.
    EXPECT_LT(glm::distance(glm::vec2(player->position.x, player->position.z),
                            glm::vec2(before.x, before.z)),
              13.0f);
    // Resting on the floor (at -1) rather than through it.
    EXPECT_GT(player->position.y, -1.0f);
    EXPECT_LT(player->position.y, 1.0f);
}

TEST_F(FrameUpdate, AfterGameOverControlsDoNothingButTheMouseStillTurnsAndTheLightIsOut) {
    // The controls come after the frame in which the hit ends the game.
    script.hold(GLFW_KEY_SPACE, 1.1, 10.0)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, 1.1, 10.0)
        .moveCursor({10.0, 0.0}, 0.0, 10.0);
    gameState.playStarted = true;
    player->setHit(true);
    FrameStepper frames(script, 1.0);
    frames.step();
    ASSERT_TRUE(gameState.gameOver);
    const float yaw = player->yaw;
    const std::size_t objects = instanceList.size();

    frames.run(20);

    EXPECT_FALSE(player->jumping);
    EXPECT_EQ(instanceList.size(), objects);  // no bullets
    EXPECT_NEAR(player->yaw, yaw - 20.0f, 1e-3f);
    EXPECT_EQ(light.range, 0.0f);
}

// One key as the game's window reads it: physically down from `pressAt` to `releaseAt`,
// polled once a frame with GLFW's sticky keys (a key let go since the previous poll still
// reads as down at the first read after it) and told apart into a press or a hold by the
// game's own PolledControl.
class PolledKey : public ScriptedInput {
public:
    PolledKey(int key, double pressAt, double releaseAt)
        : key(key), pressAt(pressAt), releaseAt(releaseAt) {}

    bool isKeyDown(int code) override { return code == key && poll().isDown(); }
    bool wasKeyPressed(int code) override { return code == key && poll().wasPressed(); }

private:
    const PolledControl& poll() {
        if (time() != polledAt) {
            const bool downNow = pressAt <= time() && time() < releaseAt;
            const bool releasedSince = polledAt < releaseAt && releaseAt <= time();
            control.read(downNow || releasedSince, downNow);
            polledAt = time();
        }
        return control;
    }

    int key;
    double pressAt;
    double releaseAt;
    double polledAt = -1.0;
    PolledControl control;
};

// A 60 ms tap of W, whether it falls between two polls or a poll sees it down, is one
// tumble: a slow frame simulated in many steps presses it in the first step only. Held over
// several frames, the key tumbles again and again.
TEST_F(FrameUpdate, ATapIsOnePressAtAnyFrameRate) {
    const struct {
        double frameTime;
        // From the frame before the tap, whose poll is at 1.4.
        double tapStart;
        double tapLength;
        float rolled;
    } cases[] = {
        {0.2, 0.01, 0.06, 90.0f},
        {0.2, 0.17, 0.06, 90.0f},
        {0.04, 0.01, 0.06, 90.0f},
        {0.04, 0.03, 0.06, 90.0f},
        {1.0 / 60.0, 0.005, 0.06, 90.0f},
        {0.2, 0.01, 0.001, 90.0f},
        {0.2, 0.19, 0.02, 90.0f},
        // Held for 0.5 s: tumbles of 0.16 s follow each other at every frame rate.
        {0.2, 0.01, 0.5, 270.0f},
        {0.04, 0.01, 0.5, 270.0f},
        {1.0 / 60.0, 0.0, 0.5, 270.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << 1.0 / c.frameTime << " fps, tap at +" << c.tapStart
                                        << " for " << c.tapLength << " s");
        resetGame();
        PolledKey tap(GLFW_KEY_W, 1.4 + c.tapStart, 1.4 + c.tapStart + c.tapLength);
        FrameStepper frames(tap, 1.4 - 10 * c.frameTime, c.frameTime);
        frames.runUntil(3.0);
        EXPECT_TRUE(gameState.playStarted);
        EXPECT_FALSE(player->tumbling);
        EXPECT_EQ(player->rollAngles.x, c.rolled);
    }
}

}  // namespace
