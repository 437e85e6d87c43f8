#include "game/Rules.h"

#include <iostream>

#include "game/EnemySpawner.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "game/ModelInstance.h"
#include "particles/ParticleSystem.h"

namespace {

// Size moduli of the bursts: bullets shed small cubes, enemies and the lost player big ones.
constexpr int kSmallBurstModulus = 20;
constexpr int kLargeBurstModulus = 40;
constexpr int kLargeBurstFactor = 5;

void emitLargeBurst(const ModelInstance& object, const GameRules& rules, bool kill) {
    if (rules.drawParticles) {
        BurstSource source = object.burstSource();
        source.fromKill = kill;
        particleSystem.emitBurst(source, rules.particleCount * kLargeBurstFactor,
                                 kLargeBurstModulus);
    }
}

bool killTargetReached(const GameRules& rules) {
    return gameState.killCount >= rules.killsToWin;
}

void judgeHit(const ModelInstance& object, float time, const GameRules& rules) {
    if (!object.isHit() || gameState.gameOver || rules.godMode) {
        return;
    }
    gameState.gameOver = true;
    gameEvents.record(GameEventKind::GameOver, object.role(), object.getPosition());
    gameState.endTime = time;
    gameState.celebrationClock = time;
    emitLargeBurst(object, rules, false);
}

void celebrate(float time) {
    // Measured in double precision, from the single-precision frame time widened.
    if (static_cast<double>(time) - gameState.celebrationClock >= kCelebrationInterval) {
        // Not counted in enemyCount, although its removal counts it out.
        spawnEnemy(time);
        gameState.celebrationClock = static_cast<double>(time);
    }
}

}  // namespace

void judgeObject(ModelInstance& object, float time, const GameRules& rules) {
    // After the win every enemy goes, each celebratory one on its first pass.
    if (object.role() == Role::Enemy && killTargetReached(rules)) {
        object.markForRemoval();
    }
    judgeHit(object, time, rules);
    if (gameState.gameOver || gameState.won) {
        object.stopShooting();
    }
}

void farewell(const ModelInstance& object, const GameRules& rules) {
    if (object.role() == Role::Enemy || object.role() == Role::Bullet) {
        gameEvents.record(GameEventKind::Burst, object.role(), object.getPosition());
    }
    if (object.role() == Role::Enemy) {
        --gameState.enemyCount;
        ++gameState.killCount;
        emitLargeBurst(object, rules, true);
    } else if (object.role() == Role::Bullet && rules.drawParticles) {
        particleSystem.emitBurst(object.burstSource(), rules.particleCount, kSmallBurstModulus);
    }
}

void spawnEnemies(float time, const GameRules& rules) {
    if (gameState.won) {
        // Spawning and removal follow one rule: a celebratory enemy is removed by the scene
        // update pass, which waits for the first control, and so does its spawn. Otherwise a
        // game won before any control (killsToWin of 0 or less) would pile enemies up.
        if (gameState.playStarted) {
            celebrate(time);
        }
    } else if (!gameState.gameOver) {
        while (gameState.enemyCount < rules.numEnemies) {
            spawnEnemy(time);
            ++gameState.enemyCount;
        }
    }
}

void applyWinRule(float time, const GameRules& rules) {
    if (gameState.won || !killTargetReached(rules)) {
        return;
    }
    gameState.won = true;
    gameEvents.record(GameEventKind::Won, Role::Other, glm::vec3(0.0f));
    // The clock value since the window system started, loading included; printed with the
    // stream's default six significant digits.
    std::cout << "YOU WON!!! TIME: " << time << "\n" << std::flush;
    gameState.endTime = static_cast<double>(time);
    gameState.celebrationClock = gameState.endTime;
}

bool lightIsOut() {
    return gameState.gameOver;
}

bool isShown(const ModelInstance& object, bool godMode) {
    return !object.isHit() || godMode;
}
