#include "game/Rules.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/ModelGpuData.h"
#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/GameEvents.h"
#include "game/SceneUpdate.h"
#include "game/Teapot.h"
#include "play/FrameUpdate.h"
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
            auto* bullet = &instanceList.make<Bullet>(&cubeAsset, &playerMaterial, &instanceList,
                                                      collisionWorld, player);
            bullet->launch(player->yaw, player->pitch, player->position, player->tumbleAxis);
            bullet->markForRemoval();
            break;
        }
        case OutcomeCase::RemovedEnemy:
            ++gameState.enemyCount;
            instanceList.make<Enemy>(0.0f, &pinkMaterial, &instanceList, collisionWorld,
                                     player->position);
            instanceList.back()->markForRemoval();
            colour = &pinkMaterial;
            break;
        case OutcomeCase::HitPlayer:
            player->setHit(true);
            break;
        case OutcomeCase::RemovedDecoration:
            (&instanceList.make<Teapot>(&pinkMaterial, glm::vec3{0.0f, 11.0f, 5.0f}))
                ->markForRemoval();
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

// Hostile shots that touch the player in one contact dispatch, at one moment of game time.
struct Volley {
    float time;
    int shots;
};

struct LivesCase {
    const char* what;
    int lives;
    bool godMode;
    std::vector<Volley> volleys;
    int livesLeft;
    bool gameOver;
    std::string console;
};

class LivesTest : public GameScene, public ::testing::WithParamInterface<LivesCase> {
protected:
    // Real bullets of no one's, placed on the player and found by a real contact dispatch,
    // then judged by the scene update pass as in a frame.
    void fire(const Volley& volley) {
        for (int shot = 0; shot < volley.shots; ++shot) {
            auto* bullet = &instanceList.make<Bullet>(&cubeAsset, &pinkMaterial, &instanceList,
                                                      collisionWorld, nullptr);
            bullet->launch(0.0f, 0.0f, player->position, glm::vec3(0.0f));
            bullet->update(volley.time, 0.0f);
        }
        dispatchContacts();
        updateScene(volley.time, 1.0f / 60.0f, rules);
    }

    int eventsOf(GameEventKind kind) const {
        return static_cast<int>(std::count_if(gameEvents.all().begin(), gameEvents.all().end(),
                                              [&](const GameEvent& e) { return e.kind == kind; }));
    }

    GameRules rules;
};

TEST_P(LivesTest, HitsTakeLivesUntilTheLastEndsTheGame) {
    const LivesCase& c = GetParam();
    rules.lives = c.lives;
    rules.godMode = c.godMode;
    gameState.playStarted = true;

    testing::internal::CaptureStdout();
    for (const Volley& volley : c.volleys) {
        fire(volley);
    }
    const std::string console = testing::internal::GetCapturedStdout();

    EXPECT_EQ(livesLeft(rules), c.livesLeft);
    EXPECT_EQ(gameState.gameOver, c.gameOver);
    // The game over is the decision the display and the records keep.
    EXPECT_EQ(gameState.decided, c.gameOver);
    EXPECT_FALSE(gameState.decidedWon);
    EXPECT_EQ(console, c.console);
    // Every line is a life taken with the game going on; the last life is the game over.
    const auto lines = static_cast<int>(std::count(console.begin(), console.end(), '\n'));
    EXPECT_EQ(eventsOf(GameEventKind::LifeLost), lines);
    EXPECT_EQ(eventsOf(GameEventKind::GameOver), c.gameOver ? 1 : 0);
    // A player that plays on is drawn (outside its blink) and can be hit again later.
    EXPECT_EQ(isShown(*player, c.godMode), !c.gameOver);
    for (const ModelInstance* object : instanceList) {
        EXPECT_EQ(dynamic_cast<const Bullet*>(object), nullptr) << "a shot outlived its hit";
    }
}

std::string livesName(const ::testing::TestParamInfo<LivesCase>& info) {
    return info.param.what;
}

INSTANTIATE_TEST_SUITE_P(
    Hits, LivesTest,
    ::testing::Values(
        LivesCase{"OneLifeIsTheGameAsDesigned", 1, false, {{1.0f, 1}}, 0, true, ""},
        LivesCase{"FirstOfThree", 3, false, {{1.0f, 1}}, 2, false, "LIFE LOST! LIVES LEFT: 2\n"},
        LivesCase{"TwoShotsInOneFrameCostOneLife",
                  3,
                  false,
                  {{1.0f, 2}},
                  2,
                  false,
                  "LIFE LOST! LIVES LEFT: 2\n"},
        LivesCase{"TwoShotsInOneFrameOnTheLastLifeEndIt", 1, false, {{1.0f, 2}}, 0, true, ""},
        LivesCase{"HitWhileInvulnerableDoesNothing",
                  3,
                  false,
                  {{1.0f, 1}, {1.5f, 1}, {2.99f, 2}},
                  2,
                  false,
                  "LIFE LOST! LIVES LEFT: 2\n"},
        LivesCase{"InvulnerabilityEndsAfterTwoSeconds",
                  3,
                  false,
                  {{1.0f, 1}, {3.0f, 1}},
                  1,
                  false,
                  "LIFE LOST! LIVES LEFT: 2\nLIFE LOST! LIVES LEFT: 1\n"},
        LivesCase{"TheLastLifeEndsTheGameWithoutALine",
                  2,
                  false,
                  {{1.0f, 1}, {3.5f, 1}},
                  0,
                  true,
                  "LIFE LOST! LIVES LEFT: 1\n"},
        LivesCase{"HitsAfterTheGameOverChangeNothing",
                  2,
                  false,
                  {{1.0f, 1}, {3.5f, 1}, {6.0f, 1}},
                  0,
                  true,
                  "LIFE LOST! LIVES LEFT: 1\n"},
        LivesCase{"GodModeKeepsEveryLife", 3, true, {{1.0f, 1}, {4.0f, 3}}, 3, false, ""}),
    livesName);

// The blink is the drawing's alone: it hides the player in the first half of each 0.2 s
// of its invulnerability, counted back from its end, and never an enemy or a bullet.
TEST_F(GameScene, APlayerThatLostALifeBlinksUntilItCanBeHitAgain) {
    GameRules rules;
    rules.lives = 2;
    gameState.playStarted = true;
    player->setHit(true);
    testing::internal::CaptureStdout();
    updateScene(1.0f, 1.0f / 60.0f, rules);
    testing::internal::GetCapturedStdout();
    auto* enemy = &instanceList.make<Enemy>(0.0f, &pinkMaterial, &instanceList, collisionWorld,
                                            player->position);

    const struct {
        float time;
        bool shown;
    } frames[] = {{1.05f, true},  {1.15f, false}, {1.25f, true},
                  {2.95f, false}, {3.0f, true},   {3.5f, true}};
    for (const auto& frame : frames) {
        updateBlink(frame.time);
        EXPECT_EQ(isShown(*player, false), frame.shown) << "at " << frame.time;
        EXPECT_TRUE(isShown(*enemy, false)) << "at " << frame.time;
    }
}

}  // namespace
