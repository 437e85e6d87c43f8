// The eye in front of the level: behind every pillar and wall of the real level the eye comes
// in to the player's side of it, and with the way clear it is the orbit eye to the last bit.
// The shake of a lost life: a few tenths of a unit, gone after 0.3 s, and the game it shakes
// plays exactly as without it.
#include <algorithm>
#include <cstdint>
#include <string>

#include <GLFW/glfw3.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "demo/SceneHash.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "play/CameraPull.h"
#include "play/CameraShake.h"
#include "play/Controls.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"
#include "support/FreshScene.h"
#include "support/HiddenPlaces.h"
#include "support/LogicAssets.h"
#include "support/ScriptedInput.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Whether the level stands anywhere on the segment, as a thin ray finds it.
bool levelBetween(const glm::vec3& from, const glm::vec3& to) {
    struct LevelRay : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* instance = static_cast<const ModelInstance*>(object->getUserPointer());
            return instance != nullptr && instance->role() == Role::Level;
        }
    };
    LevelRay ray(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
    collisionWorld->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    return ray.hasHit();
}

class CameraPullTest : public ScriptedGame {
protected:
    // The player resting at `position` with the heading, and the camera where mouse look puts
    // it with the cursor at rest.
    void standPlayer(const glm::vec3& position, float yaw, float pitch) {
        player->position = position;
        player->yaw = yaw;
        player->pitch = pitch;
        player->transform = glm::translate(glm::mat4(1.0f), position);
        copyTransform(player->transform, *player->collisionObject);
        collisionWorld->updateAabbs();
        input = &script;
        handleMouseLook();
    }

    static glm::vec3 lookedAt() { return player->getPosition() + lookAtLift; }
};

TEST_F(CameraPullTest, EyeComesInFrontOfEveryPillarAndWall) {
    for (const HiddenPlace& c : kHiddenPlaces) {
        SCOPED_TRACE(c.name);
        standPlayer(c.position, c.yaw, c.pitch);
        const glm::vec3 orbit = eyePosition();
        const glm::vec3 offset = camera->offset;
        ASSERT_TRUE(levelBetween(lookedAt(), orbit)) << "the level does not hide this player";

        pullEyeInFrontOfLevel(*collisionWorld, kFrame, true);

        const glm::vec3 eye = viewEye();
        EXPECT_GT(camera->pullIn, 0.0f);
        EXPECT_FALSE(levelBetween(lookedAt(), eye));
        // Along the orbit line, never nearer than the closest eye, never in the player's box.
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(eye - lookedAt()),
                                           glm::normalize(orbit - lookedAt()))),
                    0.0f, 1e-4f);
        EXPECT_GE(glm::distance(eye, lookedAt()), kClosestEye - 1e-4f);
        const glm::vec3 fromPlayer = glm::abs(eye - player->position);
        EXPECT_GT(std::max({fromPlayer.x, fromPlayer.y, fromPlayer.z}), 1.2f);
        // Only the eye moves: the offset, the heading and the orbit eye stay as mouse look
        // left them.
        EXPECT_EQ(camera->offset, offset);
        EXPECT_EQ(eyePosition(), orbit);
        EXPECT_EQ(player->yaw, c.yaw);
    }
}

TEST_F(CameraPullTest, ClearWayLeavesTheEyeExactlyWhereItWas) {
    standPlayer({-40.0f, 0.0f, 40.0f}, 135.0f, 0.0f);
    const glm::mat4 without = cameraMatrix();
    pullEyeInFrontOfLevel(*collisionWorld, kFrame, true);
    EXPECT_EQ(camera->pullIn, 0.0f);
    EXPECT_EQ(viewEye(), eyePosition());
    EXPECT_EQ(cameraMatrix(), without);
}

TEST_F(CameraPullTest, EyeEasesBackOutOnceTheWayClears) {
    standPlayer(kHiddenPlaces[0].position, kHiddenPlaces[0].yaw, kHiddenPlaces[0].pitch);
    pullEyeInFrontOfLevel(*collisionWorld, kFrame, true);
    const float pulled = camera->pullIn;

    // Turned away from the pillar, the eye goes out gradually, not in one frame.
    standPlayer(kHiddenPlaces[0].position, 0.0f, 0.0f);
    pullEyeInFrontOfLevel(*collisionWorld, kFrame, true);
    EXPECT_GT(camera->pullIn, 0.0f);
    EXPECT_LT(camera->pullIn, pulled);
    for (int frame = 0; frame < 90; ++frame) {
        pullEyeInFrontOfLevel(*collisionWorld, kFrame, true);
    }
    EXPECT_EQ(camera->pullIn, 0.0f);
    EXPECT_EQ(viewEye(), eyePosition());

    // Switched off, a pulled eye is back on its orbit at once.
    standPlayer(kHiddenPlaces[0].position, kHiddenPlaces[0].yaw, kHiddenPlaces[0].pitch);
    pullEyeInFrontOfLevel(*collisionWorld, kFrame, true);
    pullEyeInFrontOfLevel(*collisionWorld, kFrame, false);
    EXPECT_EQ(viewEye(), eyePosition());
}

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
