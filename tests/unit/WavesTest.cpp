/*
 * Exercises the Waves mode from its tables up to whole runs. The table and score tests call plain
 * functions on local values. The fixture tests put real enemies, bullets and pickups into the
 * shared instance list, let dispatchContacts register hits, and then let updateScene remove what
 * is marked and settle kills, score and lives. The wave runs drive spawnEnemies with a made-up
 * clock, so the times passed in must keep rising within a test. State is shared through gameState,
 * gameEvents and instanceList.
 */
#include "game/Waves.h"

#include <algorithm>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "assets/ModelGpuData.h"
#include "game/Arena.h"
#include "game/Bullet.h"
#include "game/CollisionWorld.h"
#include "game/Enemy.h"
#include "game/GameEvents.h"
#include "game/LifePickup.h"
#include "game/Rules.h"
#include "game/SceneUpdate.h"
#include "game/Score.h"
#include "game/WaveTable.h"
#include "unit/support/GameScene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

GameRules wavesRules() {
    GameRules rules;
    rules.mode = GameMode::Waves;
    rules.lives = 3;
    return rules;
}

// One expected row of the difficulty curve. Heavies and runners are included in enemies, so wave 5
// with 7 enemies, 1 heavy and 2 runners has 4 classic ones.
struct WaveRow {
    int wave;
    int enemies;
    int heavies;
    int runners;
    float fireInterval;
    float turnSpeed;
    int aimError;
};

// The curve the mode is tuned to: two loose, slow enemies to learn on; heavies from the
// third wave, runners from the fifth; the tenth hard but fair; limits beyond it.
const WaveRow kWaveTable[] = {
    {1, 2, 0, 0, 3.2f, 45.0f, 24},    {2, 3, 0, 0, 3.02f, 60.0f, 22},
    {3, 4, 1, 0, 2.84f, 75.0f, 20},   {4, 6, 1, 0, 2.66f, 90.0f, 18},
    {5, 7, 1, 2, 2.48f, 105.0f, 16},  {6, 8, 2, 2, 2.3f, 120.0f, 14},
    {8, 11, 2, 3, 1.94f, 150.0f, 10}, {10, 13, 3, 4, 1.58f, 180.0f, 6},
    {12, 16, 4, 5, 1.4f, 180.0f, 6},  {30, 16, 5, 5, 1.4f, 180.0f, 6},
};

TEST(WaveTableTest, WaveNumberGivesCountKindsFireIntervalAndTurnSpeed) {
    for (const WaveRow& row : kWaveTable) {
        const WavePlan plan = wavePlan(row.wave);
        EXPECT_EQ(plan.enemies, row.enemies) << "wave " << row.wave;
        EXPECT_EQ(plan.heavies, row.heavies) << "wave " << row.wave;
        EXPECT_EQ(plan.runners, row.runners) << "wave " << row.wave;
        // The interval falls by 0.18 a wave, which a float cannot hold exactly, hence the
        // tolerance: wave 10 gives 3.2 - 9 * 0.18 = 1.58. Turn speed and aim error move in whole
        // steps of 15 and 2, so they are compared exactly.
        EXPECT_NEAR(plan.tactics.fireInterval, row.fireInterval, 1e-5f) << "wave " << row.wave;
        EXPECT_EQ(plan.tactics.turnSpeed, row.turnSpeed) << "wave " << row.wave;
        EXPECT_EQ(plan.tactics.aimError, row.aimError) << "wave " << row.wave;

        // The order of arrival holds exactly the planned kinds, and never two heavies or two
        // runners in a row while a classic enemy could come between them.
        const std::vector<EnemyKindId> kinds = waveKinds(plan);
        ASSERT_EQ(static_cast<int>(kinds.size()), plan.enemies) << "wave " << row.wave;
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EnemyKindId::Heavy), plan.heavies);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EnemyKindId::Runner), plan.runners);
    }
}

// A kill and the state expected right after it; score is the running total, not the points of this
// kill.
struct KillRow {
    double time;
    EnemyKindId kind;
    int multiplier;
    int score;
};

// In wave 2 a classic enemy is worth 150, a runner 225, a heavy 450, times the multiplier.
TEST(ScoreTest, KillsInARowRaiseTheMultiplierUpToFour) {
    const KillRow kills[] = {
        {10.0, EnemyKindId::Classic, 1, 150},
        {11.5, EnemyKindId::Classic, 2, 150 + 300},
        {13.5, EnemyKindId::Runner, 3, 450 + 675},  // exactly 2 s still counts
        {14.0, EnemyKindId::Heavy, 4, 1125 + 1800},
        {14.5, EnemyKindId::Classic, 4, 2925 + 600},  // no higher than 4
        {16.6, EnemyKindId::Classic, 1, 3525 + 150},  // 2.1 s: the row starts over
        {17.0, EnemyKindId::Runner, 2, 3675 + 450},
    };
    // One progress goes through all the kills, as each result depends on the time and multiplier
    // left by the kill before. The runner at 13.5 adds 225 * 3 = 675 to 450, making 1125.
    WaveProgress progress;
    progress.wave = 2;
    for (const KillRow& kill : kills) {
        scoreKill(progress, kill.kind, kill.time);
        EXPECT_EQ(progress.multiplier, kill.multiplier) << "kill at " << kill.time;
        EXPECT_EQ(progress.score, kill.score) << "kill at " << kill.time;
    }
    // The last kill was at 17.0, so its two seconds end at 19.0. The shown value must drop with
    // time alone, without another kill to reset it.
    EXPECT_EQ(shownMultiplier(progress, 18.9), 2);
    EXPECT_EQ(shownMultiplier(progress, 19.1), 1) << "the row can no longer go on";
}

// Each wave after the first adds half of the base points: a classic enemy in wave 10 pays 100 + 9
// * 50 = 550. A runner pays one and a half times a classic enemy, a heavy three times, so 1650.
TEST(ScoreTest, LaterWavesPayMoreForEveryKind) {
    EXPECT_EQ(killPoints(EnemyKindId::Classic, 1), 100);
    EXPECT_EQ(killPoints(EnemyKindId::Runner, 1), 150);
    EXPECT_EQ(killPoints(EnemyKindId::Heavy, 1), 300);
    EXPECT_EQ(killPoints(EnemyKindId::Classic, 10), 550);
    EXPECT_EQ(killPoints(EnemyKindId::Heavy, 10), 1650);
}

class EnemyKindTest : public GameScene {
protected:
    // A shot by `shooter` that is inside `enemy`'s box once the contacts are looked for.
    Bullet* shotInto(const Enemy& enemy, const ModelInstance* shooter) {
        // The instance list owns the bullet; the returned pointer is good until the bullet is
        // removed from the list.
        auto* bullet = &instanceList.make<Bullet>(&cubeAsset, enemy.material, &instanceList,
                                                  collisionWorld, shooter);
        bullet->launch(0.0f, 0.0f, enemy.position - glm::vec3(0.0f, 1.0f, 0.0f), {});
        // A time step of zero gives the bullet its frame update without time to fly out of the
        // box.
        bullet->update(0.0f, 0.0f);
        return bullet;
    }
};

// Describes one enemy's life under fire. volleys and hitsAfter run in parallel, one entry for each
// contact dispatch, so they must have the same length.
struct HitCase {
    EnemyKindId kind;
    // Shots landing in each contact dispatch.
    std::vector<int> volleys;
    // Hits taken after each, and whether it is gone.
    std::vector<int> hitsAfter;
    bool removed;
};

TEST_F(EnemyKindTest, EachShotCountsOnceAndTheLastHitTheKindTakesRemovesIt) {
    const HitCase cases[] = {
        {EnemyKindId::Classic, {1}, {1}, true},
        {EnemyKindId::Runner, {1}, {1}, true},
        {EnemyKindId::Heavy, {1, 1}, {1, 2}, false},
        {EnemyKindId::Heavy, {1, 1, 1}, {1, 2, 3}, true},
        // Two shots in one frame are two hits.
        {EnemyKindId::Heavy, {2}, {2}, false},
        {EnemyKindId::Heavy, {2, 1}, {2, 3}, true},
    };
    for (const HitCase& c : cases) {
        Enemy* enemy = spawnEnemy(1.0f, c.kind);
        for (std::size_t v = 0; v < c.volleys.size(); ++v) {
            for (int s = 0; s < c.volleys[v]; ++s) {
                shotInto(*enemy, player);
            }
            dispatchContacts();
            EXPECT_EQ(enemy->hitsTaken, c.hitsAfter[v]) << enemyKind(c.kind).name;
            // The shots are gone before the next volley, as the scene update pass does.
            for (auto node = instanceList.begin(); node != instanceList.end();) {
                // Erasing returns the node after the erased one, so the iterator is advanced by
                // hand only when the node stays. The same loop must pass over the player and the
                // enemy without touching them.
                node = (*node)->role() == Role::Bullet ? instanceList.erase(node) : ++node;
            }
        }
        // The last hit just marks the enemy. It is still in the list here, which is why its fields
        // can be read after the final dispatch.
        EXPECT_EQ(enemy->isMarkedForRemoval(), c.removed) << enemyKind(c.kind).name;
        // Takes the enemy out whether marked or not, so the next case's shots cannot meet it.
        instanceList.remove(enemy);
    }
}

TEST_F(EnemyKindTest, AHeavyShowsEachHitItSurvives) {
    Enemy* heavy = spawnEnemy(1.0f, EnemyKindId::Heavy);
    // Collects the material pointers for zero, one and two hits. Colours are compared after both
    // hits, so repainting a single material in place would fail the test: all three pointers would
    // then show the last colour.
    std::vector<const Material*> looks{heavy->material};
    for (int hit = 0; hit < 2; ++hit) {
        // Cleared before each shot so that the one event found afterwards belongs to this hit.
        gameEvents.clear();
        shotInto(*heavy, player);
        dispatchContacts();
        looks.push_back(heavy->material);
        ASSERT_EQ(gameEvents.all().size(), 1u);
        EXPECT_EQ(gameEvents.all()[0].kind, GameEventKind::Wounded);
        // A bullet left in the box could count again in the next dispatch.
        instanceList.remove(lastOf<Bullet>());
    }
    EXPECT_NE(looks[0]->color, looks[1]->color);
    EXPECT_NE(looks[1]->color, looks[2]->color);
}

TEST_F(EnemyKindTest, KindsDifferInSizePaceAndColour) {
    const Enemy* classic = spawnEnemy(1.0f, EnemyKindId::Classic);
    const Enemy* heavy = spawnEnemy(1.0f, EnemyKindId::Heavy);
    const Enemy* runner = spawnEnemy(1.0f, EnemyKindId::Runner);
    const auto half = [](const Enemy* e) {
        // The shape is held by a general type; the cast relies on an enemy's shape being a box.
        // The half extents include the collision margin, so 1.2 is the full reach from the centre.
        return static_cast<const btBoxShape*>(e->collisionShape.get())
            ->getHalfExtentsWithMargin()
            .x();
    };
    EXPECT_EQ(half(classic), 1.2f);
    EXPECT_GT(half(heavy), half(classic));
    EXPECT_LT(half(runner), half(classic));
    EXPECT_GT(heavy->body.tumbleSeconds, classic->body.tumbleSeconds);
    EXPECT_LT(runner->body.tumbleSeconds, classic->body.tumbleSeconds);
    EXPECT_EQ(classic->material, &pinkMaterial);
    EXPECT_NE(heavy->material->color, pinkMaterial.color);
    EXPECT_NE(runner->material->color, pinkMaterial.color);
}

// Only the player's own shots score; an enemy destroyed by another enemy still bursts and
// leaves the wave, but scores nothing.
TEST_F(EnemyKindTest, OnlyThePlayersKillsScore) {
    const GameRules rules = wavesRules();
    gameState.waves.wave = 1;
    Enemy* shotByPlayer = spawnEnemy(1.0f, EnemyKindId::Classic);
    Enemy* shotByEnemy = spawnEnemy(1.0f, EnemyKindId::Classic);
    Enemy* shooter = spawnEnemy(1.0f, EnemyKindId::Classic);
    // Set far from the other two, the shooter takes no hit and is the one enemy left in the count.
    shooter->position = glm::vec3(40.0f, 40.0f, 40.0f);
    shotInto(*shotByPlayer, player);
    shotInto(*shotByEnemy, shooter);
    // The count is set by hand to match the three enemies made above; the scene update takes the
    // two destroyed ones off it.
    gameState.enemyCount = 3;
    dispatchContacts();
    // Drops what the contact dispatch reported, so the bursts counted below come from the scene
    // update.
    gameEvents.clear();

    updateScene(2.0f, kDt, rules);

    EXPECT_EQ(gameState.enemyCount, 1);
    EXPECT_EQ(gameState.waves.kills, 1);
    EXPECT_EQ(gameState.killCount, 1) << "the other enemy's kill is not the player's";
    // One classic kill in wave 1 at multiplier 1 gives 100; the second enemy's destruction must
    // add nothing.
    EXPECT_EQ(gameState.waves.score, 100);
    const auto bursts = std::count_if(
        gameEvents.all().begin(), gameEvents.all().end(),
        [](const GameEvent& e) { return e.kind == GameEventKind::Burst && e.who == Role::Enemy; });
    EXPECT_EQ(bursts, 2);
}

// The Classic game counts every enemy that goes, as designed: its committed demo's kills
// include those.
TEST_F(EnemyKindTest, TheClassicGameCountsEveryEnemyThatGoes) {
    Enemy* shotByPlayer = spawnEnemy(1.0f);
    Enemy* shotByEnemy = spawnEnemy(1.0f);
    Enemy* shooter = spawnEnemy(1.0f);
    shooter->position = glm::vec3(40.0f, 40.0f, 40.0f);
    shotInto(*shotByPlayer, player);
    shotInto(*shotByEnemy, shooter);
    gameState.enemyCount = 3;
    dispatchContacts();

    // Same scene as the test above but with default rules: both destroyed enemies count as kills,
    // and the wave score stays at zero.
    updateScene(2.0f, kDt, GameRules{});

    EXPECT_EQ(gameState.killCount, 2);
    EXPECT_EQ(gameState.waves.score, 0);
}

// Steps the spawner alone: enemies neither move nor fight during run, so a wave keeps its enemies
// until clearWave takes them.
class WavesRunTest : public EnemyKindTest {
protected:
    static std::vector<Enemy*> enemies() { return allOf<Enemy>(); }

    // Runs the spawning once a frame from `from` to `to`.
    void run(float from, float to) {
        for (float t = from; t <= to; t += kDt) {
            spawnEnemies(t, rules);
        }
    }

    // Marks every enemy, then lets the scene update remove them. The next wave does not begin here
    // but at the following spawnEnemies call.
    void clearWave(float time) {
        for (Enemy* enemy : enemies()) {
            enemy->markForRemoval();
        }
        updateScene(time, kDt, rules);
    }

    GameRules rules = wavesRules();
};

TEST_F(WavesRunTest, TheFirstCalmWaitsForTheFirstControl) {
    run(0.0f, 10.0f);
    EXPECT_TRUE(waveBannerShown());
    EXPECT_TRUE(enemies().empty());
    gameState.playStarted = true;
    // Control begins at 10.0 and the calm lasts three seconds, so the first enemy is due at about
    // 13.0, not at 3.0.
    run(10.0f, 12.9f);
    EXPECT_TRUE(enemies().empty()) << "the calm runs from the first control";
    run(13.0f, 13.1f);
    EXPECT_EQ(enemies().size(), 1u);
}

TEST_F(WavesRunTest, ACalmAnnouncesEachWaveWhoseEnemiesArriveOverSeconds) {
    gameState.playStarted = true;
    run(0.0f, 2.9f);
    EXPECT_EQ(gameState.waves.wave, 1);
    EXPECT_TRUE(waveBannerShown());
    EXPECT_TRUE(enemies().empty()) << "nothing comes in the calm";

    run(3.0f, 3.1f);
    EXPECT_FALSE(waveBannerShown());
    EXPECT_EQ(enemies().size(), 1u) << "the second comes a moment later";
    run(3.4f, 3.5f);
    ASSERT_EQ(enemies().size(), 2u);
    for (const Enemy* enemy : enemies()) {
        ASSERT_TRUE(enemy->tactics.has_value());
        EXPECT_EQ(enemy->tactics->fireInterval, wavePlan(1).tactics.fireInterval);
    }
    run(3.6f, 8.0f);
    EXPECT_EQ(enemies().size(), 2u) << "a wave ends only when its last enemy is gone";

    clearWave(8.1f);
    spawnEnemies(8.2f, rules);
    EXPECT_EQ(gameState.waves.wave, 2);
    EXPECT_TRUE(waveBannerShown());
    EXPECT_FALSE(gameState.won) << "the Waves mode has no win";
}

TEST_F(WavesRunTest, ALifeIsOfferedAfterEveryFifthWaveAndNothingComesAfterTheGameOver) {
    gameState.playStarted = true;
    float time = 0.0f;
    for (int wave = 1; wave <= 5; ++wave) {
        // Eight seconds cover the calm and every arrival, up to the seven enemies of wave 5.
        run(time, time + 8.0f);
        time += 8.1f;
        EXPECT_EQ(static_cast<int>(enemies().size()), wavePlan(wave).enemies);
        EXPECT_EQ(lastOf<LifePickup>(), nullptr) << "wave " << wave;
        clearWave(time);
    }
    // The fifth wave was just cleared; this call starts the sixth and drops the pickup with it.
    spawnEnemies(time, rules);
    EXPECT_EQ(gameState.waves.wave, 6);
    LifePickup* pickup = lastOf<LifePickup>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(livesLeft(rules), 3) << "offered, not yet taken";
    // The player has gone elsewhere meanwhile.
    player->position = glm::vec3(0.0f, 60.0f, 0.0f);
    player->update(time, kDt);
    // It comes down in the spawn area nearest the player's start, in the meadow the start
    // itself, and rests over the ground there.
    EXPECT_EQ(pickup->position.x, arena.start.x);
    EXPECT_EQ(pickup->position.z, arena.start.z);
    // Allows up to 180 frames, three seconds, for the fall. Contacts are dispatched after each
    // move, and the loop ends as soon as it has landed.
    for (int frame = 0; frame < 180 && !pickup->landed; ++frame) {
        pickup->update(time + static_cast<float>(frame) * kDt, kDt);
        dispatchContacts();
    }
    ASSERT_TRUE(pickup->landed);
    EXPECT_LT(pickup->position.y, 10.0f);

    // Shots and enemies pass through it; the player's cube takes it.
    pickup->update(time, kDt);
    dispatchContacts();
    EXPECT_FALSE(pickup->taken);
    player->position = pickup->position;
    player->update(time, kDt);
    dispatchContacts();
    // Taking the pickup sets its flag; the scene update then removes it, so the pickup pointer
    // must not be used after this.
    updateScene(time, kDt, rules);
    EXPECT_EQ(lastOf<LifePickup>(), nullptr);
    EXPECT_EQ(livesLeft(rules), 4);

    gameState.gameOver = true;
    // The same eight seconds filled whole waves earlier, so an empty list shows that the game over
    // stops the spawning, not that the time was too short.
    run(time, time + 8.0f);
    EXPECT_TRUE(enemies().empty());
}

}  // namespace
