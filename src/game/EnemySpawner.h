#pragma once

#include "game/EnemyKind.h"
#include "game/EnemyMaterials.h"

class Enemy;

// One new enemy at `time`, away from where the player stands now, in the scene, which owns
// it. When and how many is for the rules (spawnEnemies in game/Rules.h).
Enemy* spawnEnemy(float time, EnemyKindId kind = EnemyKindId::Classic);
