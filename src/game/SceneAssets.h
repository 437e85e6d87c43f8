#pragma once

#include <memory>

class btTriangleMesh;
struct Material;

// What every game is built from, made once at start-up and reused by every reset: the
// materials (whose textures are GPU assets) and the level's collision triangles.
struct SceneAssets {
    Material* levelMaterial = nullptr;
    Material* cowMaterial = nullptr;
    Material* playerMaterial = nullptr;
    // Shared by every enemy: the celebration spawns enemies for as long as the game runs,
    // and a texture per enemy would grow the process without end.
    Material* enemyMaterial = nullptr;
    std::shared_ptr<btTriangleMesh> levelTriangles;
};
