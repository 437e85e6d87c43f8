#include "render/Camera.h"

#include <gtest/gtest.h>

#include "support/FreshScene.h"

namespace {

using CameraTest = ScriptedGame;

TEST_F(CameraTest, StartsBehindItsTargetWithTheScreensAspectRatio) {
    EXPECT_EQ(camera->target, player);
    EXPECT_EQ(camera->offset, glm::vec3(0.0f, 4.0f, -10.0f));
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(camera->aspectRatio, 1280.0f / 720.0f);
    EXPECT_EQ(camera->nearPlane, 0.1f);
    EXPECT_EQ(camera->farPlane, 300.0f);
}

TEST_F(CameraTest, EyeIsTheTargetsPositionPlusTheOffset) {
    player->position = glm::vec3(1.0f, 2.0f, 3.0f);
    camera->offset = glm::vec3(-7.0f, 4.0f, 7.0f);
    EXPECT_EQ(eyePosition(), glm::vec3(-6.0f, 6.0f, 10.0f));
}

}  // namespace
