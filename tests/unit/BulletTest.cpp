/*
 * Follows bullets from creation to removal: starting values, flight and spin, the range limit,
 * hits, and how a bullet recognises its shooter. Each test starts with one player in the scene and
 * adds bullets through the shared instance list. A bullet gets its direction, start place and spin
 * axis from launch, and update then moves both its drawing transform and its collision object.
 * Hits come either from dispatchContacts, after update has placed the boxes, or from calling
 * onCollision directly.
 */
#include "game/Bullet.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/ModelGpuData.h"
#include "game/Enemy.h"
#include "game/Player.h"
#include "support/FreshScene.h"
#include "support/NearlyEqual.h"

namespace {

constexpr float kDt = 0.01f;

class BulletTest : public FreshScene {
protected:
    // The base set-up comes first because the player is added to the scene's list and collision
    // world.
    void SetUp() override {
        FreshScene::SetUp();
        player = &instanceList.make<Player>(&material, &instanceList, collisionWorld);
    }

    // The instance list owns the bullet, so the pointer is only borrowed. The bullet has no flight
    // direction of the test's choosing until launch is called.
    Bullet* fire(const ModelInstance* shooter) {
        return &instanceList.make<Bullet>(&cubeAsset, &material, &instanceList, collisionWorld,
                                          shooter);
    }
};

// Reads the position from the physics side, so a test can compare it with the object's own
// position and catch the two drifting apart.
glm::vec3 originOf(const ModelInstance& object) {
    const btVector3 o = object.collisionObject->getWorldTransform().getOrigin();
    return {o.x(), o.y(), o.z()};
}

TEST_F(BulletTest, StartsSmallWithAWholeSpinAngleAndAFixedBox) {
    // Repeated so that a start angle that differs between bullets is sampled many times, not
    // checked on one lucky value.
    for (int i = 0; i < 50; ++i) {
        const Bullet* bullet = fire(player);
        EXPECT_GE(bullet->spinAngle, 1.0f);
        EXPECT_LE(bullet->spinAngle, 360.0f);
        EXPECT_EQ(bullet->spinAngle, std::floor(bullet->spinAngle));
        EXPECT_EQ(bullet->transform, glm::scale(glm::mat4(1.0f), glm::vec3(0.33f)));
        EXPECT_EQ(bullet->speed, 60.0f);
        // The static cast relies on the shape being a box. With no margin, its half extents equal
        // the 0.33 drawing scale applied to a cube that spans -1 to 1.
        const auto* box = static_cast<const btBoxShape*>(bullet->collisionShape.get());
        EXPECT_EQ(box->getMargin(), 0.0f);
        EXPECT_EQ(box->getHalfExtentsWithMargin(), btVector3(0.33f, 0.33f, 0.33f));
        EXPECT_EQ(instanceList.back(), bullet);
    }
}

// Yaw turns from +z towards +x, and a positive pitch points down: direction = (sin yaw cos pitch,
// -sin pitch, cos yaw cos pitch). Yaw 180 with pitch 30 therefore gives (0, -0.5, -cos 30).
TEST_F(BulletTest, FliesAlongTheShootersYawAndPitch) {
    const float c30 = std::cos(glm::radians(30.0f));
    const float r2 = std::sqrt(0.5f);
    const struct {
        float yaw, pitch;
        glm::vec3 direction;
    } cases[] = {
        {0.0f, 0.0f, {0.0f, 0.0f, 1.0f}},     {90.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
        {180.0f, 30.0f, {0.0f, -0.5f, -c30}}, {270.0f, -45.0f, {-r2, r2, 0.0f}},
        {135.0f, 0.0f, {r2, 0.0f, -r2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        Bullet* bullet = fire(player);
        bullet->launch(c.yaw, c.pitch, {1.0f, 2.0f, 3.0f}, glm::vec3(0.0f));
        // Launch starts the bullet one unit above the place it is given, so y goes from 2 to 3.
        EXPECT_EQ(bullet->position, glm::vec3(1.0f, 3.0f, 3.0f));
        EXPECT_TRUE(nearlyEqual(bullet->direction, c.direction));

        // Half a second at speed 60 covers 30 units.
        bullet->update(1.0f, 0.5f);
        EXPECT_TRUE(nearlyEqual(bullet->position, glm::vec3(1.0f, 3.0f, 3.0f) + 30.0f * c.direction,
                                1e-3f));
        // The model's +z, the way the cube faces, is the flight direction.
        EXPECT_TRUE(nearlyEqual(
            glm::normalize(glm::vec3(bullet->transform * glm::vec4(0, 0, 1, 0))), c.direction));
    }
}

TEST_F(BulletTest, CollisionBoxSkipsTheDrawingScale) {
    Bullet* bullet = fire(player);
    bullet->launch(40.0f, 10.0f, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    bullet->update(1.0f, kDt);

    const btMatrix3x3& basis = bullet->collisionObject->getWorldTransform().getBasis();
    // The physics library expects a pure rotation here, since the shape already holds the size.
    // The basis columns must keep length 1 while the drawing transform's columns carry its scale
    // of 0.5.
    for (int column = 0; column < 3; ++column) {
        EXPECT_NEAR(basis.getColumn(column).length(), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(glm::vec3(bullet->transform[column])), 0.5f, 1e-5f);
    }
    EXPECT_TRUE(nearlyEqual(originOf(*bullet), bullet->position));
    EXPECT_TRUE(nearlyEqual(glm::vec3(bullet->transform[3]), bullet->position));
}

// The last argument of launch is the spin axis, and a zero vector means no spin, so the first
// bullet's angle must not change at all.
TEST_F(BulletTest, SpinsOneTurnASecondAboutTheTumbleAxisOnly) {
    Bullet* still = fire(player);
    still->launch(0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    const float stillAngle = still->spinAngle;
    still->update(1.0f, 0.25f);
    EXPECT_EQ(still->spinAngle, stillAngle);

    Bullet* spinning = fire(player);
    spinning->launch(0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    spinning->spinAngle = 300.0f;
    // A quarter second adds 90 degrees: 300 + 90 = 390, which wraps to 30.
    spinning->update(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(spinning->spinAngle, 30.0f);
    // Rotated by 30 degrees about -z on top of the flight frame.
    const glm::vec3 x = glm::normalize(glm::vec3(spinning->transform[0]));
    EXPECT_TRUE(
        nearlyEqual(x, {std::cos(glm::radians(30.0f)), -std::sin(glm::radians(30.0f)), 0.0f}));
}

// The limit holds for each axis on its own, not for the distance: (0, -100, 100) is about 141
// units out and still stays. Exactly 100 is inside.
TEST_F(BulletTest, LeavesOnlyBeyondTheRangeButStillMovesThatFrame) {
    const struct {
        glm::vec3 position;
        bool removed;
    } cases[] = {
        {{100.0f, 0.0f, 0.0f}, false}, {{0.0f, -100.0f, 100.0f}, false},
        {{100.01f, 0.0f, 0.0f}, true}, {{0.0f, 0.0f, -100.01f}, true},
        {{0.0f, 100.5f, 0.0f}, true},
    };
    for (const auto& c : cases) {
        Bullet* bullet = fire(player);
        bullet->launch(0.0f, 0.0f, glm::vec3(0.0f), glm::vec3(0.0f));
        // Set after launch, which would overwrite it. The zero time step below then keeps the
        // bullet exactly on the boundary value under test.
        bullet->position = c.position;
        bullet->update(1.0f, 0.0f);
        EXPECT_EQ(bullet->isMarkedForRemoval(), c.removed)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
        // A bullet marked for removal has still had its collision object moved in the same update.
        EXPECT_TRUE(nearlyEqual(originOf(*bullet), c.position));
    }
}

TEST_F(BulletTest, StartsInsideItsShootersBoxWithoutEffectOnEither) {
    player->position = glm::vec3(0.0f, 5.0f, 0.0f);
    player->update(1.0f, 0.0f);
    player->shoot(1.0f, kDt);
    // The new bullet is expected at the end of the list; the cast gives null if anything else is
    // there.
    auto* bullet = dynamic_cast<Bullet*>(instanceList.back());
    ASSERT_NE(bullet, nullptr);
    // At 60 units a second this step covers only 0.6 units, so the bullet has not yet cleared the
    // player's box when contacts are dispatched.
    bullet->update(1.0f, kDt);

    dispatchContacts();

    EXPECT_FALSE(player->isHit());
    EXPECT_FALSE(bullet->isMarkedForRemoval());
}

TEST_F(BulletTest, HostileBulletHitsThePlayerAndVanishes) {
    player->position = glm::vec3(0.0f, 5.0f, 0.0f);
    player->update(1.0f, 0.0f);
    auto* enemy =
        &instanceList.make<Enemy>(0.0f, &material, &instanceList, collisionWorld, player->position);
    // The enemy is the shooter, so the exemption for a bullet's own shooter does not cover the
    // player, although the bullet is launched from the player's position.
    Bullet* bullet = fire(enemy);
    bullet->launch(0.0f, 0.0f, player->position, glm::vec3(0.0f));
    bullet->update(1.0f, 0.0f);

    dispatchContacts();

    EXPECT_TRUE(player->isHit());
    EXPECT_TRUE(bullet->isMarkedForRemoval());
}

// A destroyed enemy's memory is often handed at once to the next enemy. Its bullets still in
// flight must treat that newcomer as a stranger.
TEST_F(BulletTest, ShooterIsKnownBySerialNotByAddress) {
    auto* shooter =
        &instanceList.make<Enemy>(0.0f, &material, &instanceList, collisionWorld, player->position);
    Bullet* bullet = fire(shooter);
    bullet->launch(0.0f, 0.0f, {10.0f, 5.0f, 10.0f}, glm::vec3(0.0f));
    ASSERT_TRUE(bullet->isShooter(*shooter));

    // Destroy the shooter as the scene update pass would, and build the next enemy in the
    // very same memory, so the reuse does not depend on the allocator's mood.
    void* memory = instanceList.release(shooter).release();
    // Releasing took the enemy off the list without destroying it, so the destructor is called by
    // hand and the memory stays allocated for the newcomer.
    shooter->~Enemy();
    auto* newcomer =
        new (memory) Enemy(0.0f, &material, &instanceList, collisionWorld, player->position);
    ASSERT_EQ(static_cast<void*>(newcomer), memory);

    // Same address, different serial: comparing pointers would wrongly take the newcomer for the
    // shooter.
    EXPECT_FALSE(bullet->isShooter(*newcomer));
    // Each side marks only itself, so both handlers are called, as the unlisted newcomer is hit by
    // hand here.
    bullet->onCollision(newcomer, glm::vec3(0.0f), glm::vec3(0.0f));
    EXPECT_TRUE(bullet->isMarkedForRemoval());
    newcomer->onCollision(bullet, glm::vec3(0.0f), glm::vec3(0.0f));
    EXPECT_TRUE(newcomer->isMarkedForRemoval());
    // The newcomer was never listed, so the list will not free it: it goes as it came.
    newcomer->~Enemy();
    ::operator delete(memory);
}

TEST_F(BulletTest, SerialsAreNeverReused) {
    // Kept as a number, because the bullet itself does not outlive the reset. Serials must go on
    // rising across resetScene, so those made later are greater than this one.
    const std::uint64_t first = fire(player)->serial();
    resetScene();
    player = &instanceList.make<Player>(&material, &instanceList, collisionWorld);
    EXPECT_GT(player->serial(), first);
    EXPECT_GT(fire(player)->serial(), player->serial());
}

}  // namespace
