#pragma once

struct Material;

// Shared by every enemy: the celebration spawns an enemy every 0.4 s for as long as the
// game runs, so a material (and texture) per enemy would grow without end. Set at start-up.
extern Material* enemyMaterial;

// Keeps numEnemies enemies alive while playing; after the win spawns one every 0.4 s.
void spawnEnemies(float time);
