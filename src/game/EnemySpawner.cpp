#include "game/EnemySpawner.h"

#include "app/GameState.h"
#include "app/Settings.h"
#include "game/CollisionWorld.h"
#include "game/Enemy.h"
#include "game/InstanceList.h"
#include "game/Player.h"

Material* enemyMaterial = nullptr;

namespace {

// The celebration after the win spawns one enemy this often.
constexpr double kCelebrationInterval = 0.4;

void spawnEnemy(float time) {
    // The enemy appends itself to the instance list, which owns it from here on; only the
    // scene update pass destroys it.
    new Enemy(time, enemyMaterial, &instanceList, collisionWorld, player->getPosition());
}

}  // namespace

void spawnEnemies(float time) {
    if (gameState.won) {
        // In double precision, like endTime itself. The celebratory enemies are not counted
        // in enemyCount, although their removal counts them out.
        if (static_cast<double>(time) - gameState.endTime >= kCelebrationInterval) {
            spawnEnemy(time);
            gameState.endTime = static_cast<double>(time);
        }
    } else if (!gameState.gameOver) {
        while (gameState.enemyCount < settings.numEnemies) {
            spawnEnemy(time);
            ++gameState.enemyCount;
        }
    }
}
