#include "game/SceneReset.h"

#include "assets/Material.h"
#include "game/Arena.h"
#include "game/CollisionWorld.h"
#include "game/EnemyMaterials.h"
#include "game/EnemySpawner.h"
#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/Level.h"
#include "game/LifePickup.h"
#include "game/Player.h"
#include "game/SceneAssets.h"
#include "particles/ParticleSystem.h"

void resetScene() {
    instanceList.clear();
    particleSystem.clear();
    // Every collision object has left the world with its scene object, so the world can go.
    destroyCollisionWorld();
    createCollisionWorld();
    resetGameState();
    player = nullptr;
}

void buildScene(const SceneAssets& assets) {
    createWorld(assets.levelMaterial, assets.levelTriangles);
    createTeapot(assets.cowMaterial);
    player = &instanceList.make<Player>(assets.playerMaterial, &instanceList, collisionWorld);
    // The enemies' materials serve every arena; each game gives them its arena's glow, which
    // the other kinds' copies take from the classic one.
    if (assets.enemyMaterial != nullptr) {
        assets.enemyMaterial->glow = arena.enemyGlow;
    }
    if (assets.playerMaterial != nullptr) {
        assets.playerMaterial->glow = arena.playerGlow;
    }
    prepareEnemyMaterials(assets.enemyMaterial);
    preparePickupMaterial(assets.playerMaterial);
}
