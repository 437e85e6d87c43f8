/*
 * Drives a Player through tumbling, falling, jumping, aiming and shooting, with the test supplying
 * both the clock and the frame length. Each test starts on a fresh scene holding one new player.
 * Update reads the grounded flag and clears it again, so a test that wants the cube to stay at its
 * height has to set the flag before every frame. Tumbles, jumps and shots remember when they began
 * and compare that with the time passed in, which is why the times in a test have to fit together.
 */
#include "game/Player.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/ModelGpuData.h"
#include "game/Bullet.h"
#include "support/FreshScene.h"
#include "support/NearlyEqual.h"
#include "support/SceneCensus.h"

namespace {

// Frame length for most tests. It gives a slide of 0.12 and a fall of 0.32 units per frame.
constexpr float kDt = 0.01f;

// The scene has to be set up first, because the player is created in its instanceList and
// collision world. The cube pointer names that same player.
class PlayerTest : public FreshScene {
protected:
    void SetUp() override {
        FreshScene::SetUp();
        player = &instanceList.make<Player>(&material, &instanceList, collisionWorld);
        cube = player;
    }

    // One frame standing on the level, so only the tumble moves the cube.
    void groundedUpdate(float time) {
        // Set anew on each call because the previous update cleared it; otherwise the fall would
        // be mixed into the slide.
        cube->grounded = true;
        cube->update(time, kDt);
    }

    Player* cube = nullptr;
};

TEST_F(PlayerTest, StartsAtItsStartPositionWithABoxThere) {
    EXPECT_EQ(cube->getPosition(), glm::vec3(-40.0f, 20.0f, 40.0f));
    EXPECT_EQ(cube->yaw, 135.0f);
    EXPECT_EQ(cube->asset, &cubeAsset);
    EXPECT_EQ(cube->collisionObject->getWorldTransform().getOrigin(),
              btVector3(-40.0f, 20.0f, 40.0f));
    const auto* box = static_cast<const btBoxShape*>(cube->collisionShape.get());
    // Bullet gives box shapes a margin by default. With none, the half extents of 1.2 checked next
    // are the bare box, slightly larger than a cube that spans -1 to 1.
    EXPECT_FLOAT_EQ(box->getMargin(), 0.0f);
    EXPECT_EQ(box->getHalfExtentsWithMargin(), btVector3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(instanceList.back(), cube);
}

// One tumble direction: the member function that starts it, the unit vector it should slide along
// and the roll in degrees it should leave behind.
struct TumbleCase {
    const char* name;
    void (Player::*operation)(float, float);
    // At yaw 90, where the yaw frame's +z is the world's +x.
    glm::vec3 slide;
    glm::vec3 roll;
};

TEST_F(PlayerTest, TumbleSlidesAbout192UnitsIn016SecondsAndAddsAQuarterTurn) {
    const TumbleCase cases[] = {
        {"forward", &Player::tumbleForward, {1.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
        {"backward", &Player::tumbleBackward, {-1.0f, 0.0f, 0.0f}, {-90.0f, 0.0f, 0.0f}},
        {"left", &Player::tumbleLeft, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -90.0f}},
        {"right", &Player::tumbleRight, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 90.0f}},
    };
    for (const TumbleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one cube, so position, roll and yaw are put back before each tumble.
        cube->position = glm::vec3(0.0f, 5.0f, 0.0f);
        cube->rollAngles = glm::vec3(0.0f);
        cube->yaw = 90.0f;
        const float begin = 1.0f;
        (cube->*c.operation)(begin, kDt);
        ASSERT_TRUE(cube->tumbling);
        // Frames strictly inside the 0.16 s slide, 0.12 units each.
        for (int frame = 0; frame < 16; ++frame) {
            // Frame times run from 1.005 to 1.155, half a frame away from the end at 1.16, so
            // rounding cannot move a frame across it. Sixteen slides of 0.12 make 1.92.
            groundedUpdate(begin + 0.005f + kDt * static_cast<float>(frame));
            EXPECT_TRUE(cube->tumbling);
        }
        EXPECT_TRUE(nearlyEqual(cube->position, glm::vec3(0.0f, 5.0f, 0.0f) + 1.92f * c.slide));
        // This frame lies past the end. It finishes the tumble and adds the roll, but no further
        // slide.
        groundedUpdate(begin + 0.165f);
        EXPECT_FALSE(cube->tumbling);
        EXPECT_TRUE(nearlyEqual(cube->position, glm::vec3(0.0f, 5.0f, 0.0f) + 1.92f * c.slide));
        EXPECT_TRUE(nearlyEqual(cube->rollAngles, c.roll));
    }
}

TEST_F(PlayerTest, TumbleRequestsUnderWayChangeNothing) {
    cube->tumbleForward(1.0f, kDt);
    groundedUpdate(1.05f);
    const glm::vec3 direction = cube->tumbleDirection;
    const glm::vec3 axis = cube->tumbleAxis;
    const glm::vec3 start = cube->tumbleStartPosition;

    cube->tumbleLeft(1.06f, kDt);
    cube->tumbleBackward(1.07f, kDt);
    // Turning the view must not steer a tumble under way. The tumble keeps the yaw of 135 it began
    // with, as the last check shows.
    cube->yaw = 10.0f;
    cube->tumbleRight(1.08f, kDt);

    EXPECT_EQ(cube->tumbleDirection, direction);
    EXPECT_EQ(cube->tumbleAxis, axis);
    EXPECT_EQ(cube->tumbleStartPosition, start);
    EXPECT_EQ(cube->tumbleBeginTime, 1.0f);
    EXPECT_EQ(cube->tumbleYaw, 135.0f);
}

TEST_F(PlayerTest, TumblingCubeTipsAboutTheBottomEdgeOfItsStartCell) {
    cube->yaw = 30.0f;
    cube->position = glm::vec3(2.0f, 5.0f, 3.0f);
    cube->tumbleForward(1.0f, kDt);
    groundedUpdate(1.08f);  // half way: 45 degrees
    // The edge on the side it tips towards stays put while the rest of the cube turns.
    const glm::mat4 startPose =
        glm::translate(glm::mat4(1.0f), glm::vec3(2.0f, 5.0f, 3.0f)) *
        glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The two ends of the bottom edge at z = +1 in the cube's own frame. They stay where they were
    // only if the pose turns about this edge of the start cell and does not follow the sliding
    // position.
    for (const float x : {-1.0f, 1.0f}) {
        const glm::vec4 edge(x, -1.0f, 1.0f, 1.0f);
        EXPECT_TRUE(nearlyEqual(glm::vec3(cube->transform * edge), glm::vec3(startPose * edge)));
    }
    const glm::vec4 top(0.0f, 1.0f, -1.0f, 1.0f);
    // The opposite top edge must clearly have moved, or a cube that did not turn at all would pass
    // the check above.
    EXPECT_GT(glm::length(glm::vec3(cube->transform * top) - glm::vec3(startPose * top)), 0.5f);
}

TEST_F(PlayerTest, FrameThatEndsATumbleShowsTheCubeAtRestWithItsNewRoll) {
    cube->yaw = 0.0f;
    cube->position = glm::vec3(0.0f, 5.0f, 0.0f);
    cube->tumbleForward(1.0f, kDt);
    groundedUpdate(1.1f);
    // The tumble ends at 1.16, so this is its closing frame.
    groundedUpdate(1.17f);
    ASSERT_FALSE(cube->tumbling);
    // The expected pose uses the position after the slide and a full quarter turn about x. No
    // trace of the pivot about the edge may remain, or the cube would jump on the next frame.
    const glm::mat4 rest =
        glm::translate(glm::mat4(1.0f), cube->position) *
        glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    for (int column = 0; column < 4; ++column) {
        EXPECT_TRUE(nearlyEqual(glm::vec3(cube->transform[column]), glm::vec3(rest[column])));
    }
    // The collision box has to arrive with the visible cube, so its origin is read back from
    // Bullet.
    const btVector3 origin = cube->collisionObject->getWorldTransform().getOrigin();
    EXPECT_TRUE(nearlyEqual(glm::vec3(origin.x(), origin.y(), origin.z()), cube->position));
}

TEST_F(PlayerTest, BounceBackRunsTheRestOfTheTumbleBackwards) {
    cube->yaw = 0.0f;
    cube->position = glm::vec3(0.0f, 5.0f, 0.0f);
    cube->tumbleForward(1.0f, kDt);
    // Eight of the sixteen slide frames cover 8 * 0.12 = 0.96 along z, the facing at yaw 0.
    for (int frame = 0; frame < 8; ++frame) {
        groundedUpdate(1.005f + kDt * static_cast<float>(frame));
    }
    EXPECT_TRUE(nearlyEqual(cube->position, {0.0f, 5.0f, 0.96f}));

    cube->bounceBack();
    // The bounce flips the axis and makes the current position the new start, so the rest of the
    // tumble pivots from there.
    EXPECT_EQ(cube->tumbleAxis, glm::vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(cube->tumbleStartPosition, cube->position);
    // The clock runs on from frame 8 instead of restarting. The remaining eight frames slide back
    // the same 0.96.
    for (int frame = 8; frame < 16; ++frame) {
        groundedUpdate(1.005f + kDt * static_cast<float>(frame));
    }
    EXPECT_TRUE(nearlyEqual(cube->position, {0.0f, 5.0f, 0.0f}));
    // It still ends on the original schedule, with the reversed quarter turn.
    groundedUpdate(1.165f);
    EXPECT_FALSE(cube->tumbling);
    EXPECT_TRUE(nearlyEqual(cube->rollAngles, {-90.0f, 0.0f, 0.0f}));
}

TEST_F(PlayerTest, FallsAtAConstantSpeedUnlessGrounded) {
    cube->position.y = 10.0f;
    // Frame lengths far apart show that the fall depends on dt alone: 0.32, 1.6 and 16 units at 32
    // units per second. Nothing builds up from one frame to the next.
    for (const float dt : {0.01f, 0.05f, 0.5f}) {
        const float before = cube->position.y;
        cube->update(2.0f, dt);
        EXPECT_NEAR(cube->position.y, before - 32.0f * dt, 1e-4f) << "dt " << dt;
    }
    const float before = cube->position.y;
    cube->grounded = true;
    cube->update(3.0f, 0.05f);
    EXPECT_EQ(cube->position.y, before);
    // Grounding lasts one frame: the next update falls again.
    EXPECT_FALSE(cube->grounded);
    cube->update(3.05f, 0.05f);
    EXPECT_NEAR(cube->position.y, before - 1.6f, 1e-4f);
}

TEST_F(PlayerTest, JumpInTheAirFollowsTheParabola) {
    cube->position.y = 10.0f;
    cube->jump(2.0f, kDt);
    // The base lies one frame's fall above the start, so that the fall taken off in the first
    // frame brings the cube back to 10 exactly where it jumped.
    const float base = 10.0f + 32.0f * kDt;
    EXPECT_EQ(cube->jumpBaseHeight, base);
    // The fall of each frame still comes off the parabola's height.
    const struct {
        // Heights follow 24 * t - 48 * t * t: at 0.25 s that is 6 - 3 = 3, the top, and at 0.5 s
        // it is back to 0.
        float elapsed;
        float height;
    } samples[] = {{0.0f, 0.0f}, {0.125f, 2.25f}, {0.25f, 3.0f}, {0.5f, 0.0f}, {0.75f, -9.0f}};
    for (const auto& sample : samples) {
        // The height is worked out from the time since the jump began, so uneven gaps between
        // samples do no harm. The jump also goes on below its base, to -9 at 0.75 s, as no ground
        // has stopped it.
        cube->update(2.0f + sample.elapsed, kDt);
        EXPECT_NEAR(cube->position.y, base + sample.height - 32.0f * kDt, 1e-4f)
            << "after " << sample.elapsed << " s";
        EXPECT_TRUE(cube->jumping);
    }
    // A second jump while one runs is ignored.
    cube->jump(2.8f, kDt);
    EXPECT_EQ(cube->jumpBeginTime, 2.0f);
}

TEST_F(PlayerTest, JumpStartedWhileGroundedEndsInTheSameFrameOneFallHigher) {
    cube->position.y = 10.0f;
    cube->jump(2.0f, kDt);
    // Being grounded ends the jump and also skips the fall for this frame. The cube therefore
    // stays at the raised base, 10.32, instead of dropping back to 10.
    cube->grounded = true;
    cube->update(2.0f, kDt);
    EXPECT_FALSE(cube->jumping);
    EXPECT_NEAR(cube->position.y, 10.0f + 32.0f * kDt, 1e-5f);
}

// The yaw change is subtracted, so 5 with a change of 10 gives -5, which wraps to 355. A change of
// 720.5 shows that more than one full turn is taken off. Pitch stops at -25 and 65 and does not
// wrap.
TEST_F(PlayerTest, TurnWrapsTheYawAndClampsThePitchToTheMouseRange) {
    const struct {
        float pitch, yaw, dPitch, dYaw, expectedPitch, expectedYaw;
    } cases[] = {
        {0.0f, 135.0f, 1.0f, -1.0f, 1.0f, 136.0f}, {0.0f, 5.0f, 0.0f, 10.0f, 0.0f, 355.0f},
        {0.0f, 355.0f, 0.0f, -10.0f, 0.0f, 5.0f},  {0.0f, 0.0f, 0.0f, 720.5f, 0.0f, 359.5f},
        {60.0f, 0.0f, 10.0f, 0.0f, 65.0f, 0.0f},   {-20.0f, 0.0f, -10.0f, 0.0f, -25.0f, 0.0f},
    };
    for (const auto& c : cases) {
        cube->pitch = c.pitch;
        cube->yaw = c.yaw;
        cube->turn(c.dPitch, c.dYaw);
        EXPECT_FLOAT_EQ(cube->pitch, c.expectedPitch) << c.pitch << " + " << c.dPitch;
        EXPECT_FLOAT_EQ(cube->yaw, c.expectedYaw) << c.yaw << " - " << c.dYaw;
    }
}

// Unlike turn, this takes absolute angles, and pitch may go from -65 to 65. A yaw of 725 becomes
// 5, and 360 itself becomes 0, so the upper end is not part of the range.
TEST_F(PlayerTest, SetAimWrapsTheYawAndClampsThePitchToTheEnemyRange) {
    const struct {
        float pitch, yaw, expectedPitch, expectedYaw;
    } cases[] = {
        {-40.0f, 90.0f, -40.0f, 90.0f},  // below the mouse's -25 limit, still allowed
        {-70.0f, -30.0f, -65.0f, 330.0f},
        {80.0f, 725.0f, 65.0f, 5.0f},
        {0.0f, 360.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        cube->setAim(c.pitch, c.yaw);
        EXPECT_FLOAT_EQ(cube->pitch, c.expectedPitch) << c.pitch;
        EXPECT_FLOAT_EQ(cube->yaw, c.expectedYaw) << c.yaw;
    }
}

TEST_F(PlayerTest, ShotsNeedMoreThan015SecondsBetweenThem) {
    // The clock starts at 0 like lastShotTime, so the very first moments cannot fire.
    cube->shoot(0.15f, kDt);
    EXPECT_EQ(countOf<Bullet>(), 0);

    cube->shoot(1.0f, kDt);
    EXPECT_EQ(countOf<Bullet>(), 1);
    cube->shoot(1.1f, kDt);
    EXPECT_EQ(countOf<Bullet>(), 1);
    // Computed in float from the time of the last shot, so it lands on the limit itself, where no
    // shot is allowed yet. The next larger float is the earliest time that fires.
    const float exactly = 1.0f + 0.15f;
    cube->shoot(exactly, kDt);
    EXPECT_EQ(countOf<Bullet>(), 1);
    cube->shoot(std::nextafter(exactly, 2.0f), kDt);
    EXPECT_EQ(countOf<Bullet>(), 2);
    EXPECT_EQ(cube->lastShotTime, std::nextafter(exactly, 2.0f));
}

TEST_F(PlayerTest, ShotLeavesFromAboveTheCubeAlongItsAimWithItsLooksAndTumbleAxis) {
    cube->yaw = 90.0f;
    cube->pitch = 30.0f;
    cube->tumbleAxis = glm::vec3(0.0f, 0.0f, -1.0f);
    cube->shoot(1.0f, kDt);

    // The new bullet is the last entry of the list. The cast gives null if something else was
    // added there, and the assertion stops the test before it is used.
    const auto* bullet = dynamic_cast<const Bullet*>(instanceList.back());
    ASSERT_NE(bullet, nullptr);
    // The start position is (-40, 20, 40), so the shot leaves one unit above the cube's centre.
    EXPECT_EQ(bullet->position, glm::vec3(-40.0f, 21.0f, 40.0f));
    // Yaw 90 faces +x, and a positive pitch points down: at 30 degrees the direction is (cos 30,
    // -sin 30, 0), with y at -0.5.
    EXPECT_TRUE(nearlyEqual(bullet->direction, {std::cos(glm::radians(30.0f)), -0.5f, 0.0f}));
    EXPECT_EQ(bullet->spinAxis, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(bullet->asset, cube->asset);
    EXPECT_EQ(bullet->material, cube->material);
    // The bullet has to know who fired it, and it recognises this very cube.
    EXPECT_TRUE(bullet->isShooter(*cube));
}

}  // namespace
