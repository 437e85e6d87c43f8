/*
 * Checks the shadow-casting light: its fixed projection and bias matrices, the values a reset
 * gives it, and how it is placed from the player and the camera offset. The tests work on one
 * shared light, which resetLight and followPlayer write and lightView and depthMvpOf read, so each
 * test puts the light in a known state before it looks at a matrix. Matrix results are compared
 * after the perspective divide, where the near and far planes lie at -1 and 1.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "game/Player.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "support/AfterDivide.h"
#include "support/FreshScene.h"
#include "support/NearlyEqual.h"

namespace {

constexpr float kTolerance = 1e-4f;

// One NaN or infinity among the sixteen elements is enough to fail the matrix.
bool isFinite(const glm::mat4& m) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!std::isfinite(m[column][row])) {
                return false;
            }
        }
    }
    return true;
}

// With near 2 and far 200 the depth terms are -(200 + 2) / 198 = -1.020202 and -2 * 200 * 2 / 198
// = -4.040404; the ones on the diagonal are 1 / tan(45°), half the angle of view.
TEST(LightMatrices, ProjectionIsNinetyDegreesFromTwoToTwoHundred) {
    glm::mat4 expected(0.0f);
    expected[0][0] = 1.0f;
    expected[1][1] = 1.0f;
    expected[2][2] = -1.020202f;
    expected[2][3] = -1.0f;
    expected[3][2] = -4.040404f;
    const glm::mat4 actual = lightProjection();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-6f);
        }
    }
}

TEST(LightMatrices, BiasMapsClipCubeOntoUnitCube) {
    EXPECT_EQ(glm::column(biasMatrix, 0), glm::vec4(0.5f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(glm::column(biasMatrix, 1), glm::vec4(0.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(glm::column(biasMatrix, 2), glm::vec4(0.0f, 0.0f, 0.5f, 0.0f));
    EXPECT_EQ(glm::column(biasMatrix, 3), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // Each axis is halved and then moved by 0.5: -1 becomes -0.5 + 0.5 = 0, and 1 becomes 1.
    EXPECT_EQ(biasMatrix * glm::vec4(-1.0f, -1.0f, -1.0f, 1.0f), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(biasMatrix * glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), glm::vec4(1, 1, 1, 1));
}

TEST(LightStart, AmbientIsZeroOnlyInMarbleDoomMode) {
    resetLight(true);
    EXPECT_EQ(light.ambientCoefficient, 0.0f);
    resetLight(false);
    EXPECT_EQ(light.ambientCoefficient, 0.5f);
    EXPECT_TRUE(nearlyEqual(light.position, glm::vec3(0.0f)));
    EXPECT_TRUE(nearlyEqual(light.intensities, glm::vec3(0.9f)));
    EXPECT_FLOAT_EQ(light.attenuation, 0.0005f);
    EXPECT_TRUE(nearlyEqual(light.direction, glm::vec3(0.0f, -1.0f, 0.0f)));
    EXPECT_EQ(light.range, 100.0f);
}

// A real player in a real collision world, followed by a camera whose offset each case sets.
class LightFollowTest : public ScriptedGame {
protected:
    void SetUp() override {
        ScriptedGame::SetUp();
        followed = player;
    }

    Player* followed = nullptr;
};

// The player position and camera offset are the input; direction and position are what the light
// must have afterwards.
struct FollowCase {
    const char* name;
    glm::vec3 playerPosition;
    glm::vec3 cameraOffset;
    glm::vec3 direction;
    glm::vec3 position;
};

TEST_F(LightFollowTest, LightStandsAboveAPointAheadOfThePlayerAndShinesAwayFromTheEye) {
    // Each horizontal component of a unit vector at 45 degrees: the offset (-7.071, 7.071) has
    // length 10, so reversed and normalised it gives (h, -h).
    const float h = std::sqrt(0.5f);
    const FollowCase cases[] = {
        {"start camera", {-40, 20, 40}, {0, 4, -10}, {0, 0, 1}, {-40, 23, 42}},
        {"camera at yaw 135",
         {-40, 20, 40},
         {-7.0710678f, 4, 7.0710678f},
         {h, 0, -h},
         {-40 + 2 * h, 23, 40 - 2 * h}},
        // Looking down from high above: only the small horizontal part of the offset counts.
        {"camera at pitch 65", {3, -1, 5}, {0, 10.75f, -0.6f}, {0, 0, 1}, {3, 2, 7}},
        {"camera below the player", {0, 0, 0}, {-10.75f, -0.6f, 0}, {1, 0, 0}, {2, 3, 0}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        followed->position = c.playerPosition;
        camera->offset = c.cameraOffset;
        // Needs the player position and offset set first. The light ends 3 above the player and 2
        // along its direction: (-40, 20, 40) with direction (0, 0, 1) gives (-40, 23, 42).
        followPlayer();
        EXPECT_TRUE(nearlyEqual(light.direction, c.direction));
        EXPECT_TRUE(nearlyEqual(light.position, c.position));
    }
}

TEST_F(LightFollowTest, DepthMvpLooksFromTheLightAlongItsDirection) {
    followed->position = glm::vec3(-40.0f, 20.0f, 40.0f);
    followPlayer();
    // With an identity transform object space is world space.
    followed->transform = glm::mat4(1.0f);
    // Any point straight ahead of the light must land in the middle of the shadow map, whatever
    // its distance.
    const glm::vec3 ahead = light.position + 10.0f * light.direction;
    const glm::vec3 centre = afterDivide(depthMvpOf(*followed) * glm::vec4(ahead, 1.0f));
    EXPECT_NEAR(centre.x, 0.0f, kTolerance);
    EXPECT_NEAR(centre.y, 0.0f, kTolerance);

    const glm::mat4 toClip = lightProjection() * lightView();
    // The near plane, 2 units ahead, maps to depth -1, and the far plane, 200 ahead, to 1.
    EXPECT_NEAR(afterDivide(toClip * glm::vec4(light.position + 2.0f * light.direction, 1)).z,
                -1.0f, kTolerance);
    EXPECT_NEAR(afterDivide(toClip * glm::vec4(light.position + 200.0f * light.direction, 1)).z,
                1.0f, kTolerance);
}

// After game over the range is 0, and before the first follow the light points straight
// down; in neither state may a look-at without a direction poison the shadow pass.
TEST_F(LightFollowTest, MatricesStayFiniteWithoutARangeOrWithAVerticalDirection) {
    // Following first gives a horizontal direction, so the zero range is tried by itself.
    followPlayer();
    light.range = 0.0f;
    EXPECT_TRUE(isFinite(lightView()));
    EXPECT_TRUE(isFinite(depthMvpOf(*followed)));

    // The reset brings the range back to 100 and points the light down, so here the vertical
    // direction is tried alone; the last check combines both.
    resetLight(false);
    EXPECT_TRUE(isFinite(lightView()));
    EXPECT_TRUE(isFinite(depthMvpOf(*followed)));
    light.range = 0.0f;
    EXPECT_TRUE(isFinite(depthMvpOf(*followed)));
}

}  // namespace
