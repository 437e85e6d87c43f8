#include "game/EnemySpawner.h"

#include "game/CollisionWorld.h"
#include "game/Enemy.h"
#include "game/InstanceList.h"
#include "game/Player.h"

Material* enemyMaterial = nullptr;

Enemy* spawnEnemy(float time) {
    return new Enemy(time, enemyMaterial, &instanceList, collisionWorld, player->getPosition());
}
