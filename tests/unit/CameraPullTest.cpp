// The eye in front of the level: behind every pillar and wall of the real level the eye comes
// in to the player's side of it, and with the way clear it is the orbit eye to the last bit.
#include <algorithm>

#include <GLFW/glfw3.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "play/CameraPull.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"
#include "support/FreshScene.h"
#include "support/HiddenPlaces.h"
#include "support/LogicAssets.h"
#include "support/ScriptedInput.h"
#include "support/StandPlayer.h"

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

}  // namespace
