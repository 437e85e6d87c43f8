#include "game/Rules.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "game/LifePickup.h"
#include "game/ModelInstance.h"
#include "game/Score.h"
#include "game/Waves.h"
#include "particles/ParticleSystem.h"

namespace {

// Size moduli of the bursts: bullets shed small cubes, enemies and the lost player big ones.
constexpr int kSmallBurstModulus = 20;
constexpr int kLargeBurstModulus = 40;
constexpr int kLargeBurstFactor = 5;
// A blink lasts this many game seconds, dark in its first half, so that the last blink
// ends with the player shown as its invulnerability ends.
constexpr double kBlinkPeriod = 0.2;

void emitLargeBurst(const ModelInstance& object, const GameRules& rules, bool kill,
                    int factor = 1) {
    if (rules.drawParticles) {
        BurstSource source = object.burstSource();
        source.fromKill = kill;
        particleSystem.emitBurst(source, rules.particleCount * kLargeBurstFactor * factor,
                                 kLargeBurstModulus);
    }
}

bool killTargetReached(const GameRules& rules) {
    return hasKillTarget(rules.mode) && gameState.killCount >= rules.killsToWin;
}

// Every enemy that goes bursts. The Classic game counts each one as a kill, as designed; the
// modes with a score count and score only those the player's own shots destroyed.
void farewellEnemy(const ModelInstance& object, float time, const GameRules& rules) {
    --gameState.enemyCount;
    const auto* enemy = dynamic_cast<const Enemy*>(&object);
    const int burstFactor = enemy != nullptr ? enemy->kind().burstFactor : 1;
    emitLargeBurst(object, rules, true, burstFactor);
    const GameModeRow& mode = gameMode(rules.mode);
    const bool byPlayer = enemy != nullptr && enemy->hitByPlayer;
    const bool kill = mode.kills == KillRule::EveryEnemy || byPlayer;
    if (kill) {
        ++gameState.killCount;
        gameEvents.record(GameEventKind::Kill, object.role(), object.getPosition());
    }
    if (kill && mode.scores && enemy != nullptr) {
        scoreKill(gameState.waves, enemy->kindId, time);
    }
}

bool isInvulnerable(float time) {
    return static_cast<double>(time) < gameState.invulnerableUntil;
}

// The player plays on: it bursts as the hit it survived lands, and its flag, which would
// hide it and end the game at the next judgement, is cleared.
void loseLife(ModelInstance& player, float time, const GameRules& rules) {
    player.setHit(false);
    ++gameState.livesLost;
    gameState.invulnerableUntil = static_cast<double>(time) + kInvulnerableSeconds;
    gameEvents.record(GameEventKind::LifeLost, player.role(), player.getPosition());
    emitLargeBurst(player, rules, false);
    std::cout << "LIFE LOST! LIVES LEFT: " << livesLeft(rules) << "\n" << std::flush;
}

void noteDecision(bool won, float time) {
    if (!gameState.decided) {
        gameState.decided = true;
        gameState.decidedWon = won;
        gameState.decidedKills = gameState.killCount;
        gameState.decidedAt = static_cast<double>(time);
    }
}

void loseLastLife(const ModelInstance& player, float time, const GameRules& rules) {
    ++gameState.livesLost;
    gameState.gameOver = true;
    noteDecision(false, time);
    gameEvents.record(GameEventKind::GameOver, player.role(), player.getPosition());
    gameState.endTime = time;
    gameState.celebrationClock = time;
    emitLargeBurst(player, rules, false);
}

// The hit flag stands for every shot that touched the player since the last judgement, so
// shots landing together, in one contact dispatch, cost one life.
void judgeHit(ModelInstance& object, float time, const GameRules& rules) {
    if (!object.isHit() || gameState.gameOver || rules.godMode) {
        return;
    }
    if (isInvulnerable(time)) {
        object.setHit(false);
    } else if (livesLeft(rules) > 1) {
        loseLife(object, time, rules);
    } else {
        loseLastLife(object, time, rules);
    }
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

void farewell(const ModelInstance& object, float time, const GameRules& rules) {
    if (object.role() == Role::Enemy || object.role() == Role::Bullet) {
        gameEvents.record(GameEventKind::Burst, object.role(), object.getPosition());
    }
    if (object.role() == Role::Enemy) {
        farewellEnemy(object, time, rules);
    } else if (const auto* pickup = dynamic_cast<const LifePickup*>(&object);
               pickup != nullptr && pickup->taken) {
        ++gameState.waves.livesGained;
        gameEvents.record(GameEventKind::LifeGained, Role::Player, object.getPosition());
    } else if (object.role() == Role::Bullet && rules.drawParticles) {
        particleSystem.emitBurst(object.burstSource(), rules.particleCount, kSmallBurstModulus);
    }
}

void spawnEnemies(float time, const GameRules& rules) {
    if (playsWaves(rules.mode)) {
        runWaves(time);
    } else if (gameState.won) {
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
    noteDecision(true, time);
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

int livesLeft(const GameRules& rules) {
    return std::max(rules.lives + gameState.waves.livesGained - gameState.livesLost, 0);
}

void updateBlink(float time) {
    const double left = gameState.invulnerableUntil - static_cast<double>(time);
    gameState.playerBlinkedOut = left > 0.0 && std::fmod(left, kBlinkPeriod) < kBlinkPeriod / 2.0;
}

bool isShown(const ModelInstance& object, bool godMode) {
    if (object.role() == Role::Player && gameState.playerBlinkedOut) {
        return false;
    }
    return !object.isHit() || godMode;
}
