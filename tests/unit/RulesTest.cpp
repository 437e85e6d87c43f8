#include "game/Rules.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "play/FrameUpdate.h"
#include "assets/ModelGpuData.h"
#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/SceneUpdate.h"
#include "game/Teapot.h"
#include "unit/support/GameScene.h"

namespace {

// What the rules make of an object leaving the scene or hit in the scene update pass: the
// burst (how many pieces, how big, in whose colour), the kill count and the game over.
struct OutcomeCase {
    const char* what;
    enum Kind { RemovedBullet, RemovedEnemy, HitPlayer, RemovedDecoration } kind;
    bool drawParticles;
    bool godMode;
    int particles;
    // Sizes are drawn below the burst's modulus: 0.19 for bullets, 0.39 for the rest.
    float largestSize;
    int kills;
    bool gameOver;
};

class RemovalOutcomeTest : public GameScene, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RemovalOutcomeTest, BurstKillAndGameOverFollowWhatLeft) {
    const OutcomeCase c = GetParam();
    settings.particleCount = 10;
    settings.drawParticles = c.drawParticles;
    settings.godMode = c.godMode;
    const Material* colour = &playerMaterial;
    switch (c.kind) {
        case OutcomeCase::RemovedBullet: {
            auto* bullet =
                new Bullet(&cubeAsset, &playerMaterial, &instanceList, collisionWorld, player);
            bullet->launch(player->yaw, player->pitch, player->position, player->tumbleAxis);
            bullet->markForRemoval();
            break;
        }
        case OutcomeCase::RemovedEnemy:
            ++gameState.enemyCount;
            new Enemy(0.0f, &pinkMaterial, &instanceList, collisionWorld, player->position);
            instanceList.back()->markForRemoval();
            colour = &pinkMaterial;
            break;
        case OutcomeCase::HitPlayer:
            player->setHit(true);
            break;
        case OutcomeCase::RemovedDecoration:
            (new Teapot(&pinkMaterial))->markForRemoval();
            break;
    }
    const int enemiesBefore = gameState.enemyCount;
    std::srand(6);

    updateScene(1.0f, 1.0f / 60.0f, gameRules());

    ASSERT_EQ(particleSystem.size(), static_cast<std::size_t>(c.particles));
    float largest = 0.0f;
    for (const Particle& p : particleSystem.particles()) {
        EXPECT_EQ(p.material, colour);
        EXPECT_EQ(p.asset, &cubeAsset);
        largest = std::max(largest, p.size);
    }
    EXPECT_LE(largest, c.largestSize);
    // Fifty draws of size modulus 40 reach well past the smaller burst's limit.
    if (c.particles == 50) {
        EXPECT_GT(largest, 0.19f);
    }
    EXPECT_EQ(gameState.killCount, c.kills);
    EXPECT_EQ(gameState.enemyCount, enemiesBefore - c.kills);
    EXPECT_EQ(gameState.gameOver, c.gameOver);
    EXPECT_EQ(isShown(*player, settings.godMode), c.kind != OutcomeCase::HitPlayer || c.godMode);
}

std::string outcomeName(const ::testing::TestParamInfo<OutcomeCase>& info) {
    return info.param.what;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemovalOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Bullet", OutcomeCase::RemovedBullet, true, false, 10, 0.19f, 0, false},
        OutcomeCase{"BulletWithoutParticles", OutcomeCase::RemovedBullet, false, false, 0, 0.0f, 0,
                    false},
        OutcomeCase{"Enemy", OutcomeCase::RemovedEnemy, true, false, 50, 0.39f, 1, false},
        OutcomeCase{"EnemyWithoutParticles", OutcomeCase::RemovedEnemy, false, false, 0, 0.0f, 1,
                    false},
        OutcomeCase{"HitPlayer", OutcomeCase::HitPlayer, true, false, 50, 0.39f, 0, true},
        OutcomeCase{"HitPlayerWithoutParticles", OutcomeCase::HitPlayer, false, false, 0, 0.0f, 0,
                    true},
        OutcomeCase{"HitPlayerInGodMode", OutcomeCase::HitPlayer, true, true, 0, 0.0f, 0, false},
        OutcomeCase{"Decoration", OutcomeCase::RemovedDecoration, true, false, 0, 0.0f, 0, false}),
    outcomeName);

TEST_F(GameScene, TheLightGoesOutWithTheGameOverOnly) {
    EXPECT_FALSE(lightIsOut());
    gameState.won = true;
    EXPECT_FALSE(lightIsOut());
    gameState.gameOver = true;
    EXPECT_TRUE(lightIsOut());
}

}  // namespace
