/*
 * Puts new enemies into the shared scene list.
 */
#include "game/EnemySpawner.h"

#include "game/CollisionWorld.h"
#include "game/Enemy.h"
#include "game/InstanceList.h"
#include "game/Player.h"

Enemy* spawnEnemy(float time, EnemyKindId kind) {
    // Reads the player's position, so a player must exist first.
    return &instanceList.make<Enemy>(time, enemyMaterialFor(kind, 0), &instanceList, collisionWorld,
                                     player->getPosition(), kind);
}
