#include "game/SceneUpdate.h"

#include "app/GameState.h"
#include "app/Settings.h"
#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "particles/ParticleSystem.h"

namespace {

// Size moduli of the bursts: bullets shed small cubes, enemies and the lost player big ones.
constexpr int kSmallBurstModulus = 20;
constexpr int kLargeBurstModulus = 40;
constexpr int kLargeBurstFactor = 5;

void emitLargeBurst(const ModelInstance& object) {
    if (settings.drawParticles) {
        particleSystem.emitBurst(object, settings.particleCount * kLargeBurstFactor,
                                 kLargeBurstModulus);
    }
}

// The first hit object seen while the game is still on ends it; with godMode the hit flag
// is kept but ignored.
void judgeHit(const ModelInstance& object, float time) {
    if (!object.isHit() || gameState.gameOver || settings.godMode) {
        return;
    }
    gameState.gameOver = true;
    gameState.endTime = time;
    emitLargeBurst(object);
}

// Counts the kill and bursts the object while its position is still valid.
void farewell(const ModelInstance& object, bool isEnemy) {
    if (isEnemy) {
        --gameState.enemyCount;
        ++gameState.killCount;
        emitLargeBurst(object);
    } else if (settings.drawParticles && dynamic_cast<const Bullet*>(&object) != nullptr) {
        particleSystem.emitBurst(object, settings.particleCount, kSmallBurstModulus);
    }
}

}  // namespace

void updateScene(float time, float dt) {
    // A std::list keeps this iterator valid while updates append new objects (a bullet fired
    // now is visited later in this same walk).
    for (auto node = instanceList.begin(); node != instanceList.end();) {
        ModelInstance* object = *node;
        object->update(time, dt);

        Enemy* enemy = dynamic_cast<Enemy*>(object);
        // After the win every enemy goes, each celebratory one on its first pass.
        if (enemy != nullptr && gameState.killCount >= settings.killsToWin) {
            enemy->markForRemoval();
        }
        judgeHit(*object, time);
        if (enemy != nullptr && (gameState.gameOver || gameState.won) && gameState.endTime != 0.0) {
            enemy->stopShooting();
        }

        if (!object->isMarkedForRemoval()) {
            ++node;
            continue;
        }
        farewell(*object, enemy != nullptr);
        // The one place where scene objects die: unlink first, then destroy, so nothing else
        // (contact dispatch, other updates) ever sees a dangling pointer.
        node = instanceList.erase(node);
        delete object;
    }
}
