#pragma once

#include "assets/AssetPath.h"
#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "game/Arena.h"

// Imports the cube and then the arena's level, so that the level is the second mesh, as at
// start-up.
inline void importLevelModels() {
    releaseModels();
    importModel(kCubeModel, assetPath("Models/cube.model"));
    importModel(kLevelModel, arena.modelFile);
}
