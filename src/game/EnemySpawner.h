#pragma once

class Enemy;
struct Material;

// Shared by every enemy: the celebration spawns an enemy every 0.4 s for as long as the game
// runs, so a material (and texture) per enemy would grow without end. Set by buildScene.
extern Material* enemyMaterial;

// One new enemy at `time`, away from where the player stands now, in the scene, which owns
// it. When and how many is for the rules (spawnEnemies in game/Rules.h).
Enemy* spawnEnemy(float time);
