#include "app/Controls.h"

#include <cmath>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/Bullet.h"
#include "game/GameState.h"
#include "support/FreshScene.h"
#include "support/NearlyEqual.h"
#include "support/SceneCensus.h"

namespace {

class Controls : public ScriptedGame {
protected:
    void SetUp() override {
        ScriptedGame::SetUp();
        input = &script;
    }
    void TearDown() override {
        input = nullptr;
        ScriptedGame::TearDown();
    }
};

TEST_F(Controls, FirstMouseLookSwingsTheEyeBehindTheStartHeading) {
    EXPECT_EQ(camera->offset, glm::vec3(0.0f, 4.0f, -10.0f));
    handleMouseLook();
    EXPECT_EQ(player->yaw, 135.0f);
    EXPECT_EQ(player->pitch, 0.0f);
    EXPECT_TRUE(nearlyEqual(camera->offset, glm::vec3{-7.07f, 4.0f, 7.07f}, 0.01f));
}

TEST_F(Controls, CursorTravelTurnsATenthOfADegreePerPixelAndIsPutBack) {
    const struct {
        glm::dvec2 offset;
        float yaw;
        float pitch;
    } cases[] = {
        {{10.0, 0.0}, 134.0f, 0.0f},
        {{-25.0, 0.0}, 137.5f, 0.0f},
        {{0.0, 10.0}, 135.0f, 1.0f},
        {{0.0, -10.0}, 135.0f, -1.0f},
    };
    for (const auto& c : cases) {
        player->yaw = 135.0f;
        player->pitch = 0.0f;
        ScriptedInput moved;
        moved.moveCursor(c.offset, 0.0, 1.0);
        input = &moved;
        handleMouseLook();
        EXPECT_FLOAT_EQ(player->yaw, c.yaw) << c.offset.x << ", " << c.offset.y;
        EXPECT_FLOAT_EQ(player->pitch, c.pitch) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(moved.cursorResetCount(), 1);
        EXPECT_EQ(moved.lastCursorReset(), glm::dvec2(640.0, 360.0));
    }
}

TEST_F(Controls, PitchStopsAtItsLimitsAndTheEyeKeepsItsDistance) {
    const struct {
        double cursorDown;
        float pitch;
        glm::vec3 offset;  // at yaw 0
    } cases[] = {
        {2000.0, 65.0f, {0.0f, 10.7533f, -0.5958f}},
        {-2000.0, -25.0f, {0.0f, -0.6000f, -10.7533f}},
    };
    for (const auto& c : cases) {
        player->yaw = 0.0f;
        player->pitch = 0.0f;
        ScriptedInput moved;
        moved.moveCursor({0.0, c.cursorDown}, 0.0, 1.0);
        input = &moved;
        handleMouseLook();
        EXPECT_EQ(player->pitch, c.pitch);
        EXPECT_TRUE(nearlyEqual(camera->offset, c.offset, 0.01f));
        EXPECT_NEAR(glm::length(camera->offset), glm::length(baseCameraOffset), 1e-4f);
    }
}

// Which tumble a set of held keys starts, told by its axis.
struct KeyCase {
    std::vector<int> keys;
    glm::vec3 axis;
};

TEST_F(Controls, OpposingKeysGiveWayAndOnlyOneTumbleStarts) {
    const glm::vec3 none(0.0f);
    const KeyCase cases[] = {
        {{GLFW_KEY_W}, {1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_S}, {-1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_A}, {0.0f, 0.0f, -1.0f}},
        {{GLFW_KEY_D}, {0.0f, 0.0f, 1.0f}},
        {{GLFW_KEY_S, GLFW_KEY_W}, {-1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_A, GLFW_KEY_D}, {0.0f, 0.0f, -1.0f}},
        // Forward is asked first; the side tumble finds one under way.
        {{GLFW_KEY_W, GLFW_KEY_A}, {1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_S, GLFW_KEY_D}, {-1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_Q}, none},
    };
    for (const KeyCase& c : cases) {
        ScriptedInput keys;
        for (const int key : c.keys) {
            keys.hold(key, 0.0, 1.0);
        }
        input = &keys;
        resetGame();
        handleKeyboard(0.5f, 0.01f);
        EXPECT_EQ(player->tumbleAxis, c.axis) << "first key " << c.keys.front();
        EXPECT_EQ(gameState.playStarted, c.axis != none) << "first key " << c.keys.front();
        input = nullptr;
    }
}

TEST_F(Controls, SpaceJumpsAndTheLeftButtonFiresAlongsideATumble) {
    script.hold(GLFW_KEY_W, 0.0, 1.0)
        .hold(GLFW_KEY_SPACE, 0.0, 1.0)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, 0.0, 1.0);
    handleKeyboard(0.5f, 0.01f);
    EXPECT_TRUE(player->tumbling);
    EXPECT_TRUE(player->jumping);
    EXPECT_NE(dynamic_cast<Bullet*>(instanceList.back()), nullptr);
}

TEST_F(Controls, AnyControlStartsPlayEvenWhenItsActionCannotAct) {
    player->jumping = true;
    script.hold(GLFW_KEY_SPACE, 0.0, 1.0);
    handleKeyboard(0.5f, 0.01f);
    EXPECT_TRUE(gameState.playStarted);

    resetGameState();
    ScriptedInput button;
    button.holdButton(GLFW_MOUSE_BUTTON_LEFT, 0.0, 1.0);
    input = &button;
    handleKeyboard(0.1f, 0.01f);  // too early to fire
    EXPECT_TRUE(gameState.playStarted);
    EXPECT_EQ(dynamic_cast<Bullet*>(instanceList.back()), nullptr);
}

TEST_F(Controls, KeyboardIsDeadAfterGameOver) {
    gameState.gameOver = true;
    script.hold(GLFW_KEY_W, 0.0, 1.0)
        .hold(GLFW_KEY_SPACE, 0.0, 1.0)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, 0.0, 1.0);
    handleKeyboard(0.5f, 0.01f);
    EXPECT_FALSE(gameState.playStarted);
    EXPECT_FALSE(player->tumbling);
    EXPECT_FALSE(player->jumping);
    EXPECT_EQ(countOf<Bullet>(), 0);
}

}  // namespace
