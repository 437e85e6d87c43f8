#pragma once

#include <memory>

#include <glm/vec3.hpp>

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

// The materials' colours, on the 0-255 scale the shaders receive; the level's is the arena's.
inline constexpr glm::vec3 kCowColor{255.0f, 255.0f, 255.0f};
inline constexpr glm::vec3 kPlayerColor{132.0f, 213.0f, 219.0f};
inline constexpr glm::vec3 kEnemyColor{255.0f, 153.0f, 153.0f};
