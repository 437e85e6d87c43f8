#pragma once

#include "game/EnemyKind.h"

struct Material;

// Shared by every enemy: the celebration spawns an enemy every 0.4 s for as long as the game
// runs, so a material (and texture) per enemy would grow without end. Set by buildScene.
extern Material* enemyMaterial;

// The look of an enemy of `kind` that has taken `hitsTaken` hits: the classic enemy's is
// enemyMaterial; the other kinds share its texture in colours of their own.
Material* enemyMaterialFor(EnemyKindId kind, int hitsTaken);

// Builds the other kinds' materials from the classic enemy's. Called by buildScene.
void prepareEnemyMaterials(Material* classic);
