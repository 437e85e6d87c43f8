/*
 * Puts spawnEnemies through ordinary play, where it tops the scene up to settings.numEnemies, a
 * lost game, where it adds nothing, and a won game, where it adds one enemy at a time on a 0.4 s
 * clock. The tests set settings and gameState directly, then check the enemy list and
 * gameState.enemyCount separately, because the two part ways after a win. Counting out removed
 * enemies is the work of updateScene, so the tests about removals call it between spawns.
 */
#include "game/EnemySpawner.h"
#include "game/Rules.h"
#include "play/FrameUpdate.h"

#include <gtest/gtest.h>

#include "game/Enemy.h"
#include "game/SceneUpdate.h"
#include "unit/support/GameScene.h"
#include "unit/support/RandomDraws.h"

namespace {

class EnemySpawnerTest : public GameScene {
protected:
    // Every enemy in the scene, in list order.
    std::vector<Enemy*> enemies() const { return allOf<Enemy>(); }
};

class TopUpTest : public EnemySpawnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(TopUpTest, PlayKeepsNumEnemiesAliveWithTheSharedMaterial) {
    settings.numEnemies = GetParam();

    spawnEnemies(0.5f, gameRules());

    EXPECT_EQ(gameState.enemyCount, GetParam());
    ASSERT_EQ(static_cast<int>(enemies().size()), GetParam());
    for (const Enemy* enemy : enemies()) {
        // Compares addresses: the enemies must point at the one pinkMaterial, not at equal copies
        // of it.
        EXPECT_EQ(enemy->material, &pinkMaterial);
        EXPECT_EQ(enemy->lastActionTime, 0.5f);
    }
    spawnEnemies(0.6f, gameRules());
    EXPECT_EQ(static_cast<int>(enemies().size()), GetParam()) << "already topped up";
}

INSTANTIATE_TEST_SUITE_P(Counts, TopUpTest, ::testing::Values(0, 1, 10));

TEST_F(EnemySpawnerTest, AKilledEnemyIsReplacedInTheNextFrame) {
    settings.numEnemies = 4;
    spawnEnemies(0.0f, gameRules());
    enemies()[1]->markForRemoval();

    // By the end of this update the marked enemy is counted out and scored as a kill. The spawn
    // that follows then finds a gap of one and appends the newcomer, which is why back() carries
    // the new time.
    updateScene(1.0f, 1.0f / 60.0f, gameRules());
    EXPECT_EQ(gameState.enemyCount, 3);
    EXPECT_EQ(gameState.killCount, 1);

    spawnEnemies(1.0f, gameRules());
    EXPECT_EQ(gameState.enemyCount, 4);
    EXPECT_EQ(enemies().size(), 4u);
    EXPECT_EQ(enemies().back()->lastActionTime, 1.0f);
}

TEST_F(EnemySpawnerTest, SpawnsAwayFromWherePlayerStandsNow) {
    settings.numEnemies = 1;
    player->position = glm::vec3(30.0f, 20.0f, 30.0f);
    // A seed whose x lands on the player's side, so the rule has to move z.
    unsigned seed = 1;
    // Draw 1 becomes x as draw % 94 - 47, so the loop stops at a remainder of 47 or more, which
    // puts x between 0 and 46, on the side of the player at x 30.
    while (upcomingDraws(seed, 2)[1] % 94 < 47) {
        ++seed;
    }
    // This call also has to leave std::rand at the start of the seed's sequence; any draw between
    // here and the spawn would shift x and z.
    const std::vector<int> r = upcomingDraws(seed, 3);

    spawnEnemies(0.0f, gameRules());

    // With draws 50 and 85, for example, x is 50 - 47 = 3 and z is -7 - 5 = -12, across the axis
    // from the player's z of 30.
    EXPECT_EQ(enemies().front()->position, glm::vec3(static_cast<float>(r[1] % 94 - 47), 40.0f,
                                                     static_cast<float>(-7 - r[2] % 40)));
}

TEST_F(EnemySpawnerTest, NothingIsSpawnedOnceTheGameIsLost) {
    // Five enemies wanted and none present, so only the lost game can hold the spawn back.
    settings.numEnemies = 5;
    gameState.gameOver = true;
    gameState.endTime = 3.0;

    spawnEnemies(10.0f, gameRules());

    EXPECT_TRUE(enemies().empty());
    EXPECT_EQ(gameState.enemyCount, 0);
    EXPECT_EQ(gameState.endTime, 3.0);
}

struct CelebrationCase {
    double clock;
    float time;
    bool spawns;
};

class CelebrationTest : public EnemySpawnerTest,
                        public ::testing::WithParamInterface<CelebrationCase> {};

TEST_P(CelebrationTest, OneEnemyEveryFourTenthsMeasuredInDoublePrecision) {
    const CelebrationCase c = GetParam();
    settings.numEnemies = 10;
    gameState.playStarted = true;
    gameState.won = true;
    gameState.celebrationClock = c.clock;
    gameState.enemyCount = 2;

    spawnEnemies(c.time, gameRules());

    EXPECT_EQ(enemies().size(), c.spawns ? 1u : 0u);
    // A spawn sets the clock to the frame time itself, not to the old clock plus 0.4: from 10.0, a
    // frame at 10.5 leaves 10.5. Without a spawn the clock stays put.
    EXPECT_EQ(gameState.celebrationClock, c.spawns ? static_cast<double>(c.time) : c.clock);
    EXPECT_EQ(gameState.enemyCount, 2) << "celebratory enemies are not counted in";
}

// The single-precision frame time widened to double is what meets the 0.4: 10.4f lies just
// below 10.4, and 1.5 is less than 0.4 after 1.1f. 0.5f - 0.1f is 0.3999999985 exactly, which
// single precision would round up to 0.4f and so spawn too early.
INSTANTIATE_TEST_SUITE_P(Intervals, CelebrationTest,
                         ::testing::Values(CelebrationCase{0.0, 0.39f, false},
                                           CelebrationCase{0.0, 0.4f, true},
                                           CelebrationCase{10.0, 10.4f, false},
                                           CelebrationCase{10.0, 10.5f, true},
                                           CelebrationCase{static_cast<double>(1.1f), 1.5f, false},
                                           CelebrationCase{static_cast<double>(0.1f), 0.5f, false},
                                           CelebrationCase{1.0, 1.5f, true}));

TEST_F(EnemySpawnerTest, AWinAfterTheGameOverStillCelebrates) {
    gameState.playStarted = true;
    gameState.gameOver = true;
    gameState.won = true;
    gameState.celebrationClock = 1.0;

    spawnEnemies(2.0f, gameRules());

    EXPECT_EQ(enemies().size(), 1u);
}

TEST_F(EnemySpawnerTest, CelebratoryRemovalsDriveEnemyCountBelowZero) {
    settings.killsToWin = 2;
    settings.particleCount = 4;
    gameState.playStarted = true;
    gameState.won = true;
    gameState.killCount = 2;
    gameState.celebrationClock = 1.0;

    for (int round = 1; round <= 3; ++round) {
        // Frames fall at 1.5, 2.0 and 2.5. Each spawn moves the clock to its own frame, so the
        // next is 0.5 later and due again.
        const float time = 1.0f + 0.5f * static_cast<float>(round);
        spawnEnemies(time, gameRules());
        ASSERT_EQ(enemies().size(), 1u);
        const std::size_t particlesBefore = particleSystem.size();

        updateScene(time, 1.0f / 60.0f, gameRules());

        EXPECT_TRUE(enemies().empty()) << "removed on its first pass";
        // The spawn did not count the enemy in but its removal counts it out, so the count reads
        // -1, -2, -3.
        EXPECT_EQ(gameState.enemyCount, -round);
        EXPECT_EQ(gameState.killCount, 2 + round);
        EXPECT_EQ(particleSystem.size(), particlesBefore + 20);
        EXPECT_EQ(particleSystem.particles().back().material->color,
                  glm::vec3(255.0f, 153.0f, 153.0f));
    }
}

}  // namespace
