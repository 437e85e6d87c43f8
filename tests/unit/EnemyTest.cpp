/*
 * Checks how an Enemy is placed when constructed and what it does when update finds its action
 * due. Both draw from the shared std::rand sequence, so most tests predict the numbers with
 * upcomingDraws, run the enemy, and compare the next std::rand value to prove how many draws were
 * used. That works only if upcomingDraws leaves the generator at the start of the seed's sequence
 * and nothing else draws in between. Placement is tested over tables of player positions, actions
 * on a single enemy prepared by dueEnemy. Adding, dropping or reordering a draw in Enemy breaks
 * these expectations even if its behavior looks the same.
 */
#include "game/Enemy.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/ModelGpuData.h"
#include "game/Bullet.h"
#include "unit/support/GameScene.h"
#include "unit/support/RandomDraws.h"

namespace {

// 180 / pi, to turn the radians of std::atan2 into the degrees that yaw is kept in.
constexpr float kDegreesPerRadian = 57.29578f;

// The draws of one enemy's constructor: the first action delay, then x, then z.
struct SpawnDraws {
    int delay;
    int x;
    int z;
};

// Besides returning the draws, a call rewinds std::rand to the start of the seed's sequence, so an
// enemy made right after it receives these same three numbers.
SpawnDraws spawnDrawsFor(unsigned seed) {
    const std::vector<int> r = upcomingDraws(seed, 3);
    return {r[0], r[1], r[2]};
}

struct SpawnCase {
    const char* name;
    glm::vec3 playerPosition;
};

class EnemySpawnTest : public GameScene, public ::testing::WithParamInterface<SpawnCase> {};

// The whole game shares one random sequence: a new enemy takes exactly three numbers, its
// first action delay (0 or 1 s), then its x, then its z, and stands on whole units inside the
// level's square, high above the floor.
TEST_P(EnemySpawnTest, ThreeDrawsPlaceItOnWholeUnitsInsideTheSquare) {
    const SpawnCase c = GetParam();
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::vector<int> r = upcomingDraws(seed, 4);
        const Enemy* enemy = &instanceList.make<Enemy>(2.5f, &pinkMaterial, &instanceList,
                                                       collisionWorld, c.playerPosition);
        // The constructor must have used r[0] to r[2], leaving r[3] as the next number out.
        ASSERT_EQ(std::rand(), r[3]) << c.name << ", seed " << seed;
        EXPECT_EQ(enemy->actionDelay, static_cast<float>(r[0] % 2));
        const glm::vec3 p = enemy->position;
        EXPECT_EQ(p.x, static_cast<float>(r[1] % 94 - 47));
        EXPECT_EQ(p.y, 40.0f);
        // Only whole units and range are checked for z, since its formula depends on where the
        // player stands. The x formula is the same for each case.
        EXPECT_EQ(p.z, std::floor(p.z));
        EXPECT_GE(p.z, -47.0f);
        EXPECT_LE(p.z, 46.0f);
    }
}

// A player on an axis has no quadrant to keep the enemies out of.
class EnemyAnywhereTest : public EnemySpawnTest {};

TEST_P(EnemyAnywhereTest, EnemiesAppearInEveryQuadrant) {
    const SpawnCase c = GetParam();
    std::srand(11);
    std::set<std::pair<bool, bool>> quadrants;
    for (int i = 0; i < 300; ++i) {
        const Enemy* enemy = &instanceList.make<Enemy>(0.0f, &pinkMaterial, &instanceList,
                                                       collisionWorld, c.playerPosition);
        // A point on an axis belongs to no quadrant, and the comparisons below would count its
        // zero as negative.
        if (enemy->position.x != 0.0f && enemy->position.z != 0.0f) {
            quadrants.insert({enemy->position.x > 0.0f, enemy->position.z > 0.0f});
        }
    }
    EXPECT_EQ(quadrants.size(), 4u) << c.name;
}

// Only a player off both axes has a quadrant to keep the enemies out of.
class EnemyQuadrantTest : public EnemySpawnTest {};

TEST_P(EnemyQuadrantTest, NoEnemyAppearsInThePlayersQuadrant) {
    const SpawnCase c = GetParam();
    std::srand(11);
    for (int i = 0; i < 500; ++i) {
        const Enemy* enemy = &instanceList.make<Enemy>(0.0f, &pinkMaterial, &instanceList,
                                                       collisionWorld, c.playerPosition);
        const glm::vec3 p = enemy->position;
        // An enemy at x 0 counts as being on the player's side, whichever side that is.
        const bool sameXSide = p.x == 0.0f || (p.x > 0.0f) == (c.playerPosition.x > 0.0f);
        if (sameXSide) {
            // For a player at (5, 0, 5), an enemy at x 3 must have z of -7 or less. The gap of 7
            // also rules out z 0, so the sign comparison that follows is decisive.
            EXPECT_GE(std::abs(p.z), 7.0f);
            EXPECT_NE(p.z > 0.0f, c.playerPosition.z > 0.0f);
        }
        EXPECT_GE(p.x, -47.0f);
        EXPECT_LE(p.x, 46.0f);
        EXPECT_GE(p.z, -47.0f);
        EXPECT_LE(p.z, 46.0f);
    }
}

const SpawnCase kQuadrantCases[] = {
    {"StartPosition", {-40.0f, 20.0f, 40.0f}}, {"PlusXPlusZ", {5.0f, 0.0f, 5.0f}},
    {"PlusXMinusZ", {5.0f, 0.0f, -5.0f}},      {"MinusXPlusZ", {-5.0f, 0.0f, 5.0f}},
    {"MinusXMinusZ", {-0.5f, 0.0f, -30.0f}},
};
const SpawnCase kAxisCases[] = {
    {"OnTheZAxis", {0.0f, 0.0f, 12.0f}},
    {"OnTheXAxis", {-12.0f, 0.0f, 0.0f}},
    {"AtTheOrigin", {0.0f, 0.0f, 0.0f}},
};

// Names each test after its table row, so names within a table must be unique and made of letters,
// digits or underscores, as GoogleTest requires.
std::string caseName(const ::testing::TestParamInfo<SpawnCase>& info) {
    return info.param.name;
}

// The derived suites inherit the parameter type but not the tests of EnemySpawnTest. The
// three-draw test therefore runs on both tables, while the quadrant tests each run only on the
// table their claim holds for.
INSTANTIATE_TEST_SUITE_P(InAQuadrant, EnemySpawnTest, ::testing::ValuesIn(kQuadrantCases),
                         caseName);
INSTANTIATE_TEST_SUITE_P(OnAnAxis, EnemySpawnTest, ::testing::ValuesIn(kAxisCases), caseName);
INSTANTIATE_TEST_SUITE_P(InAQuadrant, EnemyQuadrantTest, ::testing::ValuesIn(kQuadrantCases),
                         caseName);
INSTANTIATE_TEST_SUITE_P(OnAnAxis, EnemyAnywhereTest, ::testing::ValuesIn(kAxisCases), caseName);

TEST_F(GameScene, AnEnemyAtXZeroCountsAsOnThePlayersSide) {
    unsigned seed = 1;
    // A remainder of 47 gives x = 47 - 47 = 0, the border case.
    while (spawnDrawsFor(seed).x % 94 != 47) {
        ++seed;
    }
    for (const float playerX : {5.0f, -5.0f}) {
        // Called again for each player side to rewind the generator; otherwise the second enemy
        // would get later draws and a different x.
        const SpawnDraws r = spawnDrawsFor(seed);
        const Enemy* enemy = &instanceList.make<Enemy>(
            0.0f, &pinkMaterial, &instanceList, collisionWorld, glm::vec3{playerX, 0.0f, 5.0f});
        EXPECT_EQ(enemy->position.x, 0.0f);
        EXPECT_EQ(enemy->position.z, static_cast<float>(-7 - r.z % 40)) << "player x " << playerX;
    }
}

// No update is run here, so everything checked is the work of the constructor alone.
TEST_F(GameScene, ANewEnemyJoinsTheSceneAtThePlayerStartUntilItsFirstUpdate) {
    const int objectsInWorld = collisionWorld->getNumCollisionObjects();
    const Enemy* enemy = &instanceList.make<Enemy>(7.25f, &pinkMaterial, &instanceList,
                                                   collisionWorld, player->getPosition());

    EXPECT_EQ(instanceList.back(), enemy);
    EXPECT_EQ(collisionWorld->getNumCollisionObjects(), objectsInWorld + 1);
    EXPECT_EQ(enemy->target, player);
    EXPECT_EQ(enemy->lastActionTime, 7.25f);
    EXPECT_TRUE(enemy->canShoot);
    EXPECT_EQ(enemy->material, &pinkMaterial);
    EXPECT_EQ(enemy->asset, &cubeAsset);
    EXPECT_EQ(enemy->position.y, 40.0f);
    // Drawn and colliding where it appeared, not on the player's start.
    EXPECT_EQ(enemy->transform, glm::translate(glm::mat4(1.0f), enemy->position));
    const btVector3 origin = enemy->collisionObject->getWorldTransform().getOrigin();
    EXPECT_EQ(glm::vec3(origin.x(), origin.y(), origin.z()), enemy->position);
}

// One enemy due to act at time 1, at the player's height so the aim is exact but for its
// error.
class EnemyControllerTest : public GameScene {
protected:
    Enemy& dueEnemy(glm::vec3 position) {
        // The constructor draws too, so it gets a fixed seed of its own. Tests that predict an
        // action's draws must seed again after this call.
        std::srand(99);
        auto* enemy = &instanceList.make<Enemy>(0.0f, &pinkMaterial, &instanceList, collisionWorld,
                                                player->getPosition());
        enemy->position = position;
        // 0.0 + 0.5 is less than kTime, so the next update at kTime acts. These assignments
        // replace the drawn delay and position, but leave the matrix and collision box where the
        // constructor put them.
        enemy->lastActionTime = 0.0f;
        enemy->actionDelay = 0.5f;
        return *enemy;
    }

    static constexpr float kTime = 1.0f;
    static constexpr float kDt = 1.0f / 60.0f;
};

glm::vec3 tumbleAxisFor(int draw) {
    const glm::vec3 axes[] = {
        {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};
    // A draw of 6, for example, picks index 2, the +x axis.
    return axes[draw % 4];
}

// The signed difference b - a between two headings, in (-180, 180].
float headingDifference(float a, float b) {
    // fmod keeps the sign of its first argument, so the result lies strictly between -360 and 360
    // and one correction is enough. From 350 to 5 it gives -345, which becomes 15.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    }
    if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

TEST_F(EnemyControllerTest, EachActionDrawsJumpTumbleDelayShotAndAimInThatOrder) {
    const glm::vec3 enemyPositions[] = {{10.0f, 20.0f, -5.0f},
                                        {-30.0f, 20.0f, 12.0f},
                                        {-40.0f, 20.0f, 25.0f},
                                        {3.0f, 20.0f, 44.0f}};
    std::set<int> errorsSeen;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const glm::vec3 start = enemyPositions[seed % 4];
        Enemy& enemy = dueEnemy(start);
        // Enemies and bullets of earlier seeds may still be in the scene, so the shot is judged by
        // the change in the count.
        const int bulletsBefore = countOf<Bullet>();
        // Must come after dueEnemy, whose constructor would otherwise use up the first three
        // draws. Seven are needed: five for the action, one for a bullet's spin, and one to check
        // what comes next.
        const std::vector<int> r = upcomingDraws(seed, 7);

        enemy.update(kTime, kDt);

        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        EXPECT_EQ(enemy.jumping, r[0] % 10 == 0);
        EXPECT_TRUE(enemy.tumbling);
        EXPECT_EQ(enemy.tumbleAxis, tumbleAxisFor(r[1]));
        EXPECT_EQ(enemy.lastActionTime, kTime);
        // The new delay runs from 0.001 to 0.5 s in steps of a millisecond; a remainder of 499
        // gives 0.5.
        EXPECT_EQ(enemy.actionDelay, static_cast<float>(r[2] % 500 + 1) / 1000.0f);
        const bool shot = r[3] % 4 == 0;
        EXPECT_EQ(countOf<Bullet>(), bulletsBefore + (shot ? 1 : 0));
        // A new bullet draws its spin angle before the enemy draws its aiming error.
        const int aimDraw = shot ? 5 : 4;
        EXPECT_EQ(std::rand(), r[aimDraw + 1]) << "no draw more, no draw less";

        const int error = r[aimDraw] % 20 - 10;
        errorsSeen.insert(error);
        // The heading that looks straight at the player, with the error added on the side
        // the formula turns it.
        const glm::vec3 toPlayer = player->getPosition() - start;
        const float exact = std::atan2(toPlayer.x, toPlayer.z) * kDegreesPerRadian;
        const float signedError = start.x > player->getPosition().x ? error : -error;
        // Yaw is kept in [0, 360) while atan2 gives -180 to 180, so a plain subtraction could be a
        // full turn off: -90 against 275 is a difference of 5, not 365.
        EXPECT_NEAR(headingDifference(exact, enemy.yaw), signedError, 1e-3f);
        EXPECT_GE(enemy.yaw, 0.0f);
        EXPECT_LT(enemy.yaw, 360.0f);
        EXPECT_NEAR(enemy.pitch, 0.0f, 1e-4f);
    }
    // Whole degrees from -10 to 9, each of them reached.
    std::set<int> allErrors;
    for (int e = -10; e <= 9; ++e) {
        allErrors.insert(e);
    }
    EXPECT_EQ(errorsSeen, allErrors);
}

TEST_F(EnemyControllerTest, AnEnemyThatCannotShootStillDrawsForTheShot) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Enemy& enemy = dueEnemy({10.0f, 20.0f, -5.0f});
        enemy.stopShooting();
        const std::vector<int> r = upcomingDraws(seed, 6);

        enemy.update(kTime, kDt);

        EXPECT_EQ(countOf<Bullet>(), 0);
        // Five draws are used: jump, tumble, delay, the shot's roll although it cannot fire, and
        // the aiming error. With no bullet there is no spin draw.
        EXPECT_EQ(std::rand(), r[5]) << "seed " << seed;
    }
}

TEST_F(EnemyControllerTest, NoActionUntilTheDelayHasStrictlyPassed) {
    Enemy& enemy = dueEnemy({10.0f, 20.0f, -5.0f});
    enemy.lastActionTime = 0.5f;
    const std::vector<int> r = upcomingDraws(3, 1);

    // 0.5 + 0.5 is exactly the frame time: not yet.
    enemy.update(kTime, kDt);

    // The first number of the seed is still unused, so waiting takes nothing from the shared
    // sequence.
    EXPECT_EQ(std::rand(), r[0]);
    EXPECT_FALSE(enemy.tumbling);
    EXPECT_EQ(enemy.lastActionTime, 0.5f);
    EXPECT_EQ(enemy.yaw, 135.0f);
    // The player update still ran: the enemy fell and its matrix and box moved to its own
    // position.
    const glm::vec3 fallen{10.0f, 20.0f - 32.0f * kDt, -5.0f};
    EXPECT_EQ(enemy.position, fallen);
    EXPECT_EQ(glm::vec3(enemy.transform[3]), fallen);
    const btVector3 origin = enemy.collisionObject->getWorldTransform().getOrigin();
    EXPECT_EQ(glm::vec3(origin.x(), origin.y(), origin.z()), fallen);
}

// The enemy's position, for a player at (0, 10, 0), and the pitch it should aim with. Negative
// pitch looks up: from 10 below and 10 away it is -45. From 30 below and 1 away the true angle
// would be about -88, which the limit holds at -65.
struct PitchCase {
    glm::vec3 enemyPosition;
    float pitch;
};

class EnemyPitchTest : public EnemyControllerTest,
                       public ::testing::WithParamInterface<PitchCase> {};

TEST_P(EnemyPitchTest, AimsUpAtAHigherTargetAndDownAtALowerOneWithinLimits) {
    player->position = glm::vec3(0.0f, 10.0f, 0.0f);
    Enemy& enemy = dueEnemy(GetParam().enemyPosition);
    std::srand(1);
    enemy.update(kTime, kDt);
    EXPECT_NEAR(enemy.pitch, GetParam().pitch, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Heights, EnemyPitchTest,
                         ::testing::Values(PitchCase{{0.0f, 0.0f, -10.0f}, -45.0f},
                                           PitchCase{{0.0f, 20.0f, 10.0f}, 45.0f},
                                           PitchCase{{0.0f, -20.0f, 1.0f}, -65.0f},
                                           PitchCase{{1.0f, 40.0f, 0.0f}, 65.0f},
                                           PitchCase{{7.0f, 10.0f, 7.0f}, 0.0f}));

TEST_F(EnemyControllerTest, AnEnemyOnItsTargetKeepsItsAim) {
    // With no distance to the target there is no direction to aim in, so although the action is
    // due, yaw and pitch must keep their starting values.
    Enemy& enemy = dueEnemy(player->getPosition());
    enemy.update(kTime, kDt);
    EXPECT_EQ(enemy.yaw, 135.0f);
    EXPECT_EQ(enemy.pitch, 0.0f);
}

}  // namespace
