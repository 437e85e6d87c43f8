#include "game/EnemySpawner.h"

// Placeholder definitions so the game links until the enemy module lands.
Material* enemyMaterial = nullptr;

void spawnEnemies(float) {}
