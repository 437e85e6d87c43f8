#include "render/Camera.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "render/CameraMatrix.h"
#include "support/FreshScene.h"
#include "support/NearlyEqual.h"

namespace {

using CameraTest = ScriptedGame;

// Normalised device coordinates of a world point in the camera's frame.
glm::vec3 onScreen(const glm::vec3& world) {
    const glm::vec4 clip = cameraMatrix() * glm::vec4(world, 1.0f);
    return glm::vec3(clip) / clip.w;
}

// The start camera frames its player: from above and behind, centred left to right and
// below the middle of a 1280 x 720 screen, with square pixels, 50 degrees tall, seeing from
// 0.1 to 300 units ahead.
TEST_F(CameraTest, StartCameraFramesThePlayerOnTheScreen) {
    ASSERT_EQ(camera->target, player);
    const glm::vec3 target = player->getPosition();
    const glm::vec3 eye = eyePosition();
    EXPECT_GT(eye.y, target.y);
    EXPECT_LT(eye.z, target.z);

    const glm::vec3 centre = onScreen(target);
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_LT(centre.y, 0.0f);
    EXPECT_GT(centre.y, -1.0f);

    // One unit sideways and one unit up at the look-at point cover as many pixels.
    const glm::vec3 lookAt = target + glm::vec3(0.0f, 2.0f, 0.0f);
    const glm::vec3 forward = glm::normalize(lookAt - eye);
    const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::vec3 up = glm::cross(right, forward);
    const float across = onScreen(lookAt + right).x * 1280.0f * 0.5f;
    const float upwards = onScreen(lookAt + up).y * 720.0f * 0.5f;
    EXPECT_NEAR(std::abs(across), upwards, 1e-3f * upwards);

    // The top edge of the view is 25 degrees above the line of sight.
    const float halfAngle = glm::radians(25.0f);
    const glm::vec3 topEdge =
        eye + 10.0f * (std::cos(halfAngle) * forward + std::sin(halfAngle) * up);
    EXPECT_NEAR(onScreen(topEdge).y, 1.0f, 1e-4f);

    // Depth runs from the near plane to the far plane.
    EXPECT_NEAR(onScreen(eye + 0.1f * forward).z, -1.0f, 1e-4f);
    EXPECT_NEAR(onScreen(eye + 300.0f * forward).z, 1.0f, 1e-4f);
}

TEST_F(CameraTest, EyeFollowsItsTarget) {
    const glm::vec3 before = eyePosition();
    player->position += glm::vec3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(nearlyEqual(eyePosition() - before, glm::vec3(1.0f, 2.0f, 3.0f)));
}

}  // namespace
