/*
 * Exercises one pass of updateScene over the shared instance list: who gets updated, who is
 * removed, and what a removal does to the collision world, the particles and the game counters.
 * The fixture puts one player in the scene, and each test adds its objects or sets counters and
 * flags before running the pass. The outcome is then read back from instanceList, collisionWorld,
 * particleSystem and gameState. An object marked for removal is destroyed inside the pass, so its
 * pointer must not be followed afterwards.
 */
#include "game/SceneUpdate.h"
#include "play/FrameUpdate.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "assets/ModelGpuData.h"
#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/Teapot.h"
#include "particles/ParticleSystem.h"
#include "support/FreshScene.h"
#include "support/SceneCensus.h"

namespace {

// Counts its updates and its destruction in records that outlive it.
struct Trace {
    int updates = 0;
    int destroyed = 0;
};

class Tracked : public Probe {
public:
    Tracked(std::vector<ContactCall>& log, Trace& trace)
        : Probe(log, {0.0f, -500.0f, 0.0f}, 1.0f), trace(trace) {}
    ~Tracked() override { ++trace.destroyed; }
    // Does not call the base update, so a pass only raises the counter.
    void update(float, float) override { ++trace.updates; }

    // Held by reference because the destructor still writes to it: the Trace must be alive when
    // the object dies.
    Trace& trace;
};

// A cube that fires in its own update, as enemies do.
class FiringCube : public Player {
public:
    using Player::Player;
    void update(float time, float dt) override {
        // Runs inside the pass, so the bullet joins instanceList while updateScene is still going
        // through it.
        shoot(time, dt);
        Player::update(time, dt);
    }
};

class SceneUpdate : public FreshScene {
protected:
    void SetUp() override {
        FreshScene::SetUp();
        player = &instanceList.make<Player>(&material, &instanceList, collisionWorld);
        // Far from everything, so enemy updates cannot reach it.
        player->position = glm::vec3(-40.0f, 20.0f, 40.0f);
    }

    Enemy* spawnEnemy() {
        // Removing an enemy lowers enemyCount, so each one made here is counted in first;
        // otherwise the count would end below zero.
        ++gameState.enemyCount;
        return &instanceList.make<Enemy>(0.0f, &material, &instanceList, collisionWorld,
                                         player->position);
    }

    std::vector<ContactCall> log;
};

TEST_F(SceneUpdate, ObjectAppendedDuringThePassIsUpdatedInIt) {
    auto* cube = &instanceList.make<FiringCube>(&material, &instanceList, collisionWorld);
    updateScene(1.0f, 0.1f, gameRules());
    // The bullet was appended last. The cast gives null if nothing was fired, and the assertion
    // then stops the test before the pointer is used.
    auto* bullet = dynamic_cast<Bullet*>(instanceList.back());
    ASSERT_NE(bullet, nullptr);
    // Launched one unit above the cube and already moved 6 units along its aim.
    EXPECT_GT(glm::length(bullet->position - (cube->position + glm::vec3(0, 1, 0))), 5.9f);
}

TEST_F(SceneUpdate, MarkedObjectIsUpdatedOnceMoreThenDestroyedAndLeavesTheWorld) {
    Trace trace;
    auto* doomed = &instanceList.make<Tracked>(log, trace);
    // Taken after the object is made, so it includes the object's own entry and must drop by
    // exactly one.
    const int inWorld = collisionWorld->getNumCollisionObjects();
    doomed->markForRemoval();

    updateScene(1.0f, 0.01f, gameRules());

    EXPECT_EQ(trace.updates, 1);
    EXPECT_EQ(trace.destroyed, 1);
    EXPECT_EQ(collisionWorld->getNumCollisionObjects(), inWorld - 1);
    // By now doomed points at a destroyed object; its address is only compared, never followed.
    EXPECT_EQ(std::count(instanceList.begin(), instanceList.end(), doomed), 0);
    // Not a bullet or an enemy: no burst, no kill.
    EXPECT_EQ(particleSystem.size(), 0u);
    EXPECT_EQ(gameState.killCount, 0);
}

TEST_F(SceneUpdate, DestroyedTeapotLeavesTheCollisionWorldAlone) {
    auto* teapot = &instanceList.make<Teapot>(&material, glm::vec3{0.0f, 11.0f, 5.0f});
    EXPECT_EQ(teapot->collisionObject, nullptr);
    const int inWorld = collisionWorld->getNumCollisionObjects();
    teapot->markForRemoval();
    updateScene(1.0f, 0.01f, gameRules());
    EXPECT_EQ(countOf<Teapot>(), 0);
    EXPECT_EQ(collisionWorld->getNumCollisionObjects(), inWorld);
}

TEST_F(SceneUpdate, RemovedBulletBurstsSmallWhereItLastWas) {
    auto* bullet =
        &instanceList.make<Bullet>(&cubeAsset, &material, &instanceList, collisionWorld, player);
    bullet->launch(0.0f, 0.0f, {99.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    // Overrides the launch position to set the bullet just inside the edge: z goes from 99.9 to
    // 100.5 in this one update.
    bullet->position = glm::vec3(99.5f, 0.0f, 99.9f);

    updateScene(1.0f, 0.01f, gameRules());  // 0.6 units on along +z: out of range

    EXPECT_EQ(countOf<Bullet>(), 0);
    ASSERT_EQ(particleSystem.size(), 10u);
    for (const Particle& particle : particleSystem.particles()) {
        // The burst comes after the bullet's last move, and its particles have not moved yet, so
        // the positions can be compared exactly.
        EXPECT_EQ(particle.position, glm::vec3(99.5f, 0.0f, 100.5f));
        EXPECT_LT(particle.size, 0.2f);
        EXPECT_EQ(particle.material, &material);
    }
}

TEST_F(SceneUpdate, AfterTheWinEveryEnemyVisitedIsRemovedAndCounted) {
    settings.killsToWin = 2;
    gameState.killCount = 2;
    for (int i = 0; i < 3; ++i) {
        spawnEnemy();
    }

    updateScene(1.0f, 0.01f, gameRules());

    EXPECT_EQ(countOf<Enemy>(), 0);
    // The 2 kills set above plus 3 removed enemies; each also leaves a burst of 50 particles,
    // which makes 150.
    EXPECT_EQ(gameState.killCount, 5);
    EXPECT_EQ(gameState.enemyCount, 0);
    EXPECT_EQ(particleSystem.size(), 150u);
    // Players are never removed by the win.
    EXPECT_EQ(countOf<Player>(), 1);
}

TEST_F(SceneUpdate, HitPlayerEndsTheGameOnceWithOneBurst) {
    player->setHit(true);
    updateScene(7.5f, 0.01f, gameRules());
    EXPECT_TRUE(gameState.gameOver);
    EXPECT_EQ(gameState.endTime, 7.5);
    EXPECT_EQ(particleSystem.size(), 50u);

    // The player is still hit in this second pass, yet endTime is not moved to 9.0 and no second
    // burst brings the particles to 100.
    updateScene(9.0f, 0.01f, gameRules());
    EXPECT_EQ(gameState.endTime, 7.5);
    EXPECT_EQ(particleSystem.size(), 50u);
    // The dead player stays in the scene.
    EXPECT_EQ(countOf<Player>(), 1);
}

TEST_F(SceneUpdate, EnemiesStopShootingOnceTheGameIsDecided) {
    const struct {
        bool gameOver;
        bool won;
        bool canShoot;
    } cases[] = {
        {false, false, true},
        {true, false, false},
        {false, true, false},
    };
    for (const auto& c : cases) {
        // Each row starts from a fresh scene, so the player has to be made again and the flags set
        // after the reset.
        resetScene();
        player = &instanceList.make<Player>(&material, &instanceList, collisionWorld);
        // Keeps killCount well short of the target, so the enemy is not removed by a win and its
        // pointer is still good when canShoot is read.
        settings.killsToWin = 100;
        gameState.gameOver = c.gameOver;
        gameState.won = c.won;
        Enemy* enemy = spawnEnemy();
        updateScene(1.0f, 0.01f, gameRules());
        EXPECT_EQ(enemy->canShoot, c.canShoot) << "over " << c.gameOver << " won " << c.won;
    }
}

}  // namespace
