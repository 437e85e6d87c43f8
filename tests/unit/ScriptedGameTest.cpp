// Whole games through the real frame update, collision world and level, driven by scripts of
// controls at 60 frames per second. The random sequence is the unseeded one, so every run
// plays the same game.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "assets/Material.h"
#include "assets/ModelImport.h"
#include "config/SettingLimits.h"
#include "config/Settings.h"
#include "game/Bullet.h"
#include "game/CollisionWorld.h"
#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/Level.h"
#include "game/Player.h"
#include "game/SceneReset.h"
#include "particles/ParticleSystem.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "render/Light.h"
#include "support/GameScene.h"
#include "support/LogicAssets.h"
#include "support/Occurrences.h"
#include "support/SceneCensus.h"
#include "support/ScriptedAim.h"
#include "support/ScriptedInput.h"
#include "support/StdoutCapture.h"

namespace {

// The clock value of the first frame: start-up takes a while before the loop runs.
constexpr double kStartTime = 1.0;
// Game seconds a scripted game may take before the test gives up on it.
constexpr double kGameBudget = 60.0;

// Each test plays the game as start-up builds it, from the state resetGame returns to.
using ScriptedGameTest = GameScene;

std::string winLine(double frameTime) {
    std::ostringstream line;
    line << "YOU WON!!! TIME: " << static_cast<float>(frameTime) << "\n";
    return line.str();
}

// Particles of the material emitted in the last frame: one 60 Hz update carries even the
// fastest particle (speed 49) less far than two carry the slowest (speed 25).
int newParticlesOf(const Material& material) {
    constexpr float kTwoSlowFrames = 2.0f * 3.0f * 25.0f / 60.0f;
    int count = 0;
    for (const Particle& p : particleSystem.particles()) {
        count += p.material == &material && p.travel < kTwoSlowFrames ? 1 : 0;
    }
    return count;
}

int particlesOf(const Material& material) {
    int count = 0;
    for (const Particle& p : particleSystem.particles()) {
        count += p.material == &material ? 1 : 0;
    }
    return count;
}

// godMode keeps the player in the game however often it is hit, so the aiming decides the
// game and not the enemies' luck; the shipped ten enemies play.
TEST_F(ScriptedGameTest, AimingAtTheNearestEnemyWinsAndCelebrates) {
    settings.killsToWin = 5;
    settings.godMode = true;
    ScriptedInput script;
    // The jump starts play without a shot: the enemies' boxes still stand at the player's
    // start until their first update, and a bullet there would take them all at once.
    script.hold(GLFW_KEY_SPACE, kStartTime + 0.5, kStartTime + 0.55)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, kStartTime + 1.5, kStartTime + 1000.0);
    FrameStepper frames(script, kStartTime);
    StdoutCapture output;

    int killsBefore = 0;
    while (!gameState.won && frames.time() < kStartTime + kGameBudget) {
        killsBefore = gameState.killCount;
        aimAtNearestEnemy(script, frames);
        frames.step();
    }

    ASSERT_TRUE(gameState.won) << "kills after " << kGameBudget << " s: " << gameState.killCount;
    const double winTime = frames.time();
    EXPECT_LT(killsBefore, settings.killsToWin);
    EXPECT_GE(gameState.killCount, settings.killsToWin);
    EXPECT_EQ(gameState.endTime, static_cast<double>(static_cast<float>(winTime)));
    EXPECT_EQ(occurrences(output.text(), "YOU WON!!! TIME: "), 1u);
    EXPECT_NE(output.text().find(winLine(winTime)), std::string::npos) << output.text();
    // The top-up ran before the win rule in the same frame, so every place is filled.
    EXPECT_EQ(gameState.enemyCount, settings.numEnemies);
    EXPECT_EQ(countOf<Enemy>(), settings.numEnemies);

    // The next pass removes every enemy, each a kill.
    const int killsAtWin = gameState.killCount;
    frames.step();
    EXPECT_EQ(countOf<Enemy>(), 0);
    EXPECT_EQ(gameState.enemyCount, 0);
    EXPECT_EQ(gameState.killCount, killsAtWin + settings.numEnemies);

    // The celebration: an enemy every 0.4 s, removed with its burst on its first pass and
    // counted out although it was never counted in.
    int celebratory = 0;
    while (frames.time() < winTime + 2.1) {
        frames.step();
        if (countOf<Enemy>() == 1) {
            ++celebratory;
            frames.step();
            EXPECT_EQ(countOf<Enemy>(), 0);
            EXPECT_GE(newParticlesOf(pinkMaterial), 5 * settings.particleCount);
        }
    }
    EXPECT_GE(celebratory, 4);
    EXPECT_LE(celebratory, 5);
    EXPECT_EQ(gameState.enemyCount, -celebratory);
    EXPECT_EQ(gameState.killCount, killsAtWin + settings.numEnemies + celebratory);
    EXPECT_FALSE(gameState.gameOver);
    EXPECT_EQ(occurrences(output.text(), "YOU WON!!! TIME: "), 1u) << "the win is declared once";
}

TEST_F(ScriptedGameTest, StandingStillGetsThePlayerShot) {
    ScriptedInput script;
    script.hold(GLFW_KEY_SPACE, kStartTime + 0.5, kStartTime + 0.55);
    FrameStepper frames(script, kStartTime);

    while (!gameState.gameOver && frames.time() < kStartTime + kGameBudget) {
        frames.step();
    }

    ASSERT_TRUE(gameState.gameOver);
    EXPECT_TRUE(player->isHit());
    EXPECT_EQ(gameState.endTime, static_cast<double>(static_cast<float>(frames.time())));
    EXPECT_EQ(light.range, 0.0f);
    // The player bursts in its own colour in the frame it is hit; it never fired, so no
    // other particle has its material.
    EXPECT_EQ(particlesOf(playerMaterial), 5 * settings.particleCount);
    EXPECT_EQ(newParticlesOf(playerMaterial), 5 * settings.particleCount);

    // From now on the controls are dead, nothing is spawned and the enemies hold fire, while
    // they keep moving.
    const double overTime = frames.time();
    script.hold(GLFW_KEY_W, overTime, overTime + 10.0)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, overTime, overTime + 10.0);
    const glm::vec3 hitAt = player->position;
    const int enemiesAtGameOver = countOf<Enemy>();
    frames.step();
    std::vector<glm::vec3> before;
    for (const ModelInstance* object : instanceList) {
        if (const auto* enemy = dynamic_cast<const Enemy*>(object)) {
            EXPECT_FALSE(enemy->canShoot);
            before.push_back(enemy->position);
        }
    }
    frames.runUntil(overTime + 3.0);

    EXPECT_FALSE(player->tumbling);
    EXPECT_EQ(player->position.x, hitAt.x);
    EXPECT_EQ(player->position.z, hitAt.z);
    EXPECT_LE(countOf<Enemy>(), enemiesAtGameOver);
    EXPECT_EQ(light.range, 0.0f);
    int moved = 0;
    std::size_t i = 0;
    for (const ModelInstance* object : instanceList) {
        if (const auto* enemy = dynamic_cast<const Enemy*>(object); enemy && i < before.size()) {
            moved += enemy->position != before[i++] ? 1 : 0;
        }
    }
    EXPECT_GT(moved, 0);
    for (const ModelInstance* object : instanceList) {
        if (const auto* bullet = dynamic_cast<const Bullet*>(object)) {
            EXPECT_FALSE(bullet->isShooter(*player)) << "the fire button is dead";
        }
    }
}

// Every setting that the collision world and the particle store feel, at one end of its
// range, through 8 s of firing at 30 frames a second with the enemies firing back. The top
// of numEnemies is what the broadphase can hold with every cube's bullets in flight.
class SettingRangeEndsTest : public ScriptedGameTest, public ::testing::WithParamInterface<bool> {
protected:
    static int end(SettingRange range, bool highest) {
        return highest ? range.highest : range.lowest;
    }
};

TEST_P(SettingRangeEndsTest, PlayWithinTheCollisionWorldAndTheParticleStore) {
    const bool highest = GetParam();
    settings.numEnemies = end(enemyRange(), highest);
    settings.particleCount = end(particleCountRange(), highest);
    settings.particleTTL = end(particleTtlRange(), highest);
    // Survives the enemies' fire and never wins, so the whole span is played in full.
    settings.godMode = true;
    settings.killsToWin = std::numeric_limits<int>::max();
    resetGame();
    ScriptedInput script;
    script.hold(GLFW_KEY_W, kStartTime, kStartTime + 8.0)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, kStartTime, kStartTime + 8.0);
    FrameStepper frames(script, kStartTime, 1.0 / 30.0);

    int mostObjects = 0;
    while (frames.time() < kStartTime + 8.0) {
        frames.step();
        mostObjects = std::max(mostObjects, collisionWorld->getNumCollisionObjects());
    }

    EXPECT_LE(mostObjects, kMaxCollisionProxies);
    // Bullets were in flight besides the level, the player and the enemies.
    EXPECT_GT(mostObjects, 2 + settings.numEnemies);
    EXPECT_EQ(gameState.enemyCount, settings.numEnemies);
    EXPECT_LE(particleSystem.size(), kMaxParticles);
    if (highest) {
        EXPECT_GT(particleSystem.size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(LowestAndHighest, SettingRangeEndsTest, ::testing::Bool());

}  // namespace

namespace {

// A kill target of 0 wins in the first frame, before any control. The celebration's spawns
// wait for play as its removals do, so an idle game does not pile enemies up.
TEST_F(ScriptedGameTest, CelebrationBeforeTheFirstControlKeepsTheEnemyCountBounded) {
    settings.killsToWin = 0;
    ScriptedInput script;
    FrameStepper frames(script, kStartTime, 0.1);
    StdoutCapture output;
    int most = 0;
    while (frames.time() < kStartTime + 600.0) {
        frames.step();
        most = std::max(most, countOf<Enemy>());
    }
    ASSERT_TRUE(gameState.won);
    EXPECT_EQ(most, settings.numEnemies) << "only the enemies of the first frame's top-up";

    // The first control starts play: the waiting enemies go and the celebration begins, one
    // enemy at a time.
    const double start = frames.time();
    script.hold(GLFW_KEY_SPACE, start, start + 0.15);
    int celebratory = 0;
    while (frames.time() < start + 10.0) {
        frames.step();
        const int enemies = countOf<Enemy>();
        EXPECT_LE(enemies, 1);
        celebratory += enemies;
    }
    EXPECT_GE(celebratory, 20);
}

}  // namespace
