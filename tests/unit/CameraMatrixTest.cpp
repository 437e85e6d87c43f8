/*
 * Checks the two matrices computed from the player and the camera: the view the game is drawn
 * with, and the projector that lays the aiming reticle on the scene. Tests change the player's
 * position, yaw or pitch, or the camera offset, and ask for the matrix again, since it must follow
 * the current values. Most send a world point through the matrix, divide by w and look at where it
 * lands; the others compare whole matrices with hand-computed numbers.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "game/Player.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"
#include "render/Light.h"
#include "support/AfterDivide.h"
#include "support/FreshScene.h"
#include "support/NearlyEqual.h"

namespace {

constexpr float kTolerance = 1e-4f;

// A real player at its start place, and the start camera around it.
class CameraMatrixTest : public ScriptedGame {
protected:
    // The base set-up creates the player, so the pointer can only be taken afterwards.
    void SetUp() override {
        ScriptedGame::SetUp();
        aimer = player;
    }

    Player* aimer = nullptr;
};

// GLM stores matrices by column, so each row of four numbers below is one column. The first entry
// is 1 / (tan 25 * 16/9) = 1.2063, negative because -x lies to the right when looking along +z.
TEST_F(CameraMatrixTest, StartCameraMatchesHandComputedProjectionTimesView) {
    // Eye (-40, 24, 30) looking at (-40, 22, 40): 50 degrees, 16:9, near 0.1, far 300.
    const glm::mat4 expected{-1.2062851f,  0.0f,         0.0f,         0.0f,         //
                             0.0f,         2.1028620f,   -0.1962469f,  -0.1961161f,  //
                             0.0f,         0.4205724f,   0.9812346f,   0.9805807f,   //
                             -48.2514057f, -63.0858614f, -24.9271790f, -24.7106330f};
    EXPECT_TRUE(nearlyEqual(cameraMatrix(), expected, kTolerance));
}

TEST_F(CameraMatrixTest, LookAtPointIsTheScreenCentreAndThePlayerSitsBelowIt) {
    const glm::vec3 centre = afterDivide(cameraMatrix() * glm::vec4(-40.0f, 22.0f, 40.0f, 1.0f));
    EXPECT_NEAR(centre.x, 0.0f, kTolerance);
    EXPECT_NEAR(centre.y, 0.0f, kTolerance);

    // The camera looks at a point two units above the player, so the cube falls below the centre.
    // A depth between -1 and 1 puts it between the near and far planes.
    const glm::vec3 cube = afterDivide(cameraMatrix() * glm::vec4(aimer->position, 1.0f));
    EXPECT_NEAR(cube.x, 0.0f, kTolerance);
    EXPECT_LT(cube.y, 0.0f);
    EXPECT_GT(cube.z, -1.0f);
    EXPECT_LT(cube.z, 1.0f);
}

TEST_F(CameraMatrixTest, CameraFollowsTheTargetAndItsOffset) {
    const glm::mat4 before = cameraMatrix();
    aimer->position += glm::vec3(5.0f, -3.0f, 2.0f);
    camera->offset = glm::vec3(7.0f, 4.0f, 7.0f);
    // The look-at point must move with the player and stay two units above it, whatever the
    // offset.
    const glm::vec3 centre =
        afterDivide(cameraMatrix() * glm::vec4(aimer->position + glm::vec3(0, 2, 0), 1.0f));
    EXPECT_NEAR(centre.x, 0.0f, kTolerance);
    EXPECT_NEAR(centre.y, 0.0f, kTolerance);
    EXPECT_NE(cameraMatrix(), before);
}

TEST_F(CameraMatrixTest, ProjectorHasAThreeDegreeSquareFrustumFromNearPointOneToFarTwoHundred) {
    // Yaw 0, pitch 0 aims along +z; the projector then looks from p + (0, 1, 1) along +z, a
    // view that maps (x, y, z) to (-(x - ex), y - ey, -(z - ez)).
    aimer->yaw = 0.0f;
    aimer->pitch = 0.0f;
    const glm::vec3 eye = aimer->position + glm::vec3(0.0f, 1.0f, 1.0f);
    glm::mat4 view(1.0f);
    view[0][0] = -1.0f;
    view[2][2] = -1.0f;
    view[3] = glm::vec4(eye.x, -eye.y, eye.z, 1.0f);

    // The projector is bias * projection * view, so undoing the bias on the left and the view on
    // the right leaves the projection alone.
    const glm::mat4 projection = glm::inverse(biasMatrix) * aimProjector() * glm::inverse(view);
    glm::mat4 expected(0.0f);
    // 1 / tan 1.5 = 38.188, the same on both axes because the frustum is square. The depth terms
    // follow from near 0.1 and far 200: -200.1 / 199.9 and -40 / 199.9.
    expected[0][0] = 38.188459f;
    expected[1][1] = 38.188459f;
    expected[2][2] = -1.0010005f;
    expected[2][3] = -1.0f;
    expected[3][2] = -0.20010005f;
    EXPECT_TRUE(nearlyEqual(projection, expected, 1e-3f));
}

struct AimCase {
    float yaw;
    float pitch;
};

// The base fixture takes no parameters, so the interface is mixed in to run the same set-up once
// for each aim.
class ProjectorAimTest : public CameraMatrixTest, public ::testing::WithParamInterface<AimCase> {};

// The reticle sits at the middle of the target texture wherever the aim points, its edge
// 1.5 degrees off the aim, and its depth runs from 0 at 0.1 units to 1 at 200 units.
TEST_P(ProjectorAimTest, ReticleCentreLiesAlongTheAim) {
    aimer->yaw = GetParam().yaw;
    aimer->pitch = GetParam().pitch;
    const float yaw = glm::radians(aimer->yaw);
    const float pitch = glm::radians(aimer->pitch);
    const glm::vec3 aim{std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                        std::cos(yaw) * std::cos(pitch)};
    // The projector's eye sits one unit above the player and one unit forward along the aim.
    const glm::vec3 eye = aimer->position + glm::vec3(0.0f, 1.0f, 0.0f) + aim;

    const glm::vec3 centre = afterDivide(aimProjector() * glm::vec4(eye + 30.0f * aim, 1.0f));
    EXPECT_NEAR(centre.x, 0.5f, kTolerance);
    EXPECT_NEAR(centre.y, 0.5f, kTolerance);

    // Points to the right of the aim, which is towards 1 in the texture's x. The cross product
    // would vanish for an aim straight up or down, so the pitches below stay well short of 90.
    const glm::vec3 side = glm::normalize(glm::cross(aim, glm::vec3(0.0f, 1.0f, 0.0f)));
    // At 30 units, 1.5 degrees is about 0.79 units sideways.
    const glm::vec3 edgePoint = eye + 30.0f * aim + 30.0f * std::tan(glm::radians(1.5f)) * side;
    const glm::vec3 edge = afterDivide(aimProjector() * glm::vec4(edgePoint, 1.0f));
    EXPECT_NEAR(edge.x, 1.0f, 1e-3f);
    EXPECT_NEAR(edge.y, 0.5f, 1e-3f);

    EXPECT_NEAR(afterDivide(aimProjector() * glm::vec4(eye + 0.1f * aim, 1.0f)).z, 0.0f, 1e-3f);
    EXPECT_NEAR(afterDivide(aimProjector() * glm::vec4(eye + 200.0f * aim, 1.0f)).z, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Aims, ProjectorAimTest,
                         ::testing::Values(AimCase{0.0f, 0.0f}, AimCase{135.0f, 0.0f},
                                           AimCase{270.0f, 30.0f}, AimCase{45.0f, -25.0f},
                                           AimCase{200.0f, 65.0f}));

}  // namespace
