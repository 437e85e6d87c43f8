#pragma once

#include <memory>
#include <string>

#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "game/Arena.h"
#include "game/Level.h"
#include "game/SceneModels.h"

class btTriangleMesh;

// Imports the models as start-up does, with `levelFile` for the level, and returns the level's
// collision triangles: a game's assets on another arena's level.
inline std::shared_ptr<btTriangleMesh> importScene(const std::string& levelFile) {
    releaseModels();
    const std::string inPlay = arena.modelFile;
    arena.modelFile = levelFile;
    std::shared_ptr<btTriangleMesh> triangles;
    importSceneModels([&](std::string_view name) {
        if (name == kLevelModel) {
            triangles = levelTriangles();
        }
    });
    arena.modelFile = inPlay;
    return triangles;
}
