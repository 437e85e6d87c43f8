#pragma once

#include <memory>
#include <string>

#include "assets/AssetPath.h"
#include "assets/ModelImport.h"
#include "game/Level.h"
#include "game/SceneAssets.h"

class btTriangleMesh;

// Imports the models in start-up's order, the cube, `levelFile`, the cow, and returns the
// level's collision triangles: a game's assets on another arena's level.
inline std::shared_ptr<btTriangleMesh> importScene(const std::string& levelFile) {
    releaseModels();
    importModel(assetPath(kCubeModelPath));
    importModel(levelFile);
    std::shared_ptr<btTriangleMesh> triangles = levelTriangles();
    importModel(assetPath(kCowModelPath));
    return triangles;
}
