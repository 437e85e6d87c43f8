// The shake of a lost life: a few tenths of a unit, gone after 0.3 s, and the game it shakes
// plays exactly as without it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "demo/SceneHash.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "play/CameraShake.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "render/Camera.h"
#include "support/FreshScene.h"
#include "support/ScriptedInput.h"

namespace {

TEST(CameraShakeTest, ShakesAFewTenthsAndSettlesWithinAThirdOfASecond) {
    float largest = 0.0f;
    for (float t = 0.0f; t < kShakeSeconds; t += 0.005f) {
        const float reach = glm::length(shakeOffset(t));
        EXPECT_LE(reach, kShakeReach * 1.7321f);
        largest = std::max(largest, reach);
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_EQ(shakeOffset(kShakeSeconds), glm::vec3(0.0f));
    EXPECT_EQ(shakeOffset(1.0f), glm::vec3(0.0f));
    EXPECT_EQ(shakeOffset(-0.01f), glm::vec3(0.0f));
}

TEST(CameraShakeTest, OnlyThePlayersLossShakes) {
    EXPECT_TRUE(shakesCamera({GameEventKind::GameOver, Role::Player, glm::vec3(0.0f)}));
    EXPECT_FALSE(shakesCamera({GameEventKind::Burst, Role::Enemy, glm::vec3(0.0f)}));
    EXPECT_FALSE(shakesCamera({GameEventKind::Won, Role::Other, glm::vec3(0.0f)}));
}

// Standing still until an enemy's shot ends the game: the camera shakes from that frame,
// is still within 0.3 s, and the game, frame by frame, is the one played without the aids.
class CameraAidsGameTest : public ScriptedGame {
protected:
    void SetUp() override {
        ScriptedGame::SetUp();
        settings.numEnemies = 10;
        resetGame();
    }

    // The scene's fingerprint in every frame until two seconds after the game over.
    std::vector<std::uint64_t> playUntilShot(bool aids) {
        settings.cameraAvoidsWalls = aids;
        settings.hitFeedback = aids;
        resetGame();
        ScriptedInput still;
        still.hold(GLFW_KEY_SPACE, 1.5, 1.55);
        FrameStepper frames(still, 1.0);
        std::vector<std::uint64_t> prints;
        double overAt = 0.0;
        while (overAt == 0.0 || frames.time() < overAt + 2.0) {
            frames.step();
            prints.push_back(sceneHash());
            if (gameState.gameOver && overAt == 0.0) {
                overAt = frames.time();
                shakenAt = camera->shake;
                frames.step();
                prints.push_back(sceneHash());
                shakenAfter = camera->shake;
            }
            if (frames.time() > 120.0) {
                break;
            }
        }
        settledShake = camera->shake;
        return prints;
    }

    glm::vec3 shakenAt{0.0f};
    glm::vec3 shakenAfter{0.0f};
    glm::vec3 settledShake{0.0f};
};

TEST_F(CameraAidsGameTest, ShakeOnTheLostLifeLeavesTheGameAsItWas) {
    const std::vector<std::uint64_t> without = playUntilShot(false);
    EXPECT_EQ(shakenAfter, glm::vec3(0.0f));
    const std::vector<std::uint64_t> with = playUntilShot(true);
    ASSERT_TRUE(gameState.gameOver);
    EXPECT_NE(shakenAt, glm::vec3(0.0f));
    EXPECT_NE(shakenAfter, shakenAt);
    EXPECT_LE(glm::length(shakenAfter), kShakeReach * 1.7321f);
    EXPECT_EQ(settledShake, glm::vec3(0.0f));
    EXPECT_EQ(with, without);
}

}  // namespace
