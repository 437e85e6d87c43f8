#pragma once

#include "assets/AssetPath.h"
#include "assets/ModelImport.h"

// Imports the cube and then the level, so that the level is the second mesh, as at start-up.
inline void importLevelModels() {
    releaseModels();
    importModel(assetPath("Models/cube.model"));
    importModel(assetPath("Models/world2.obj"));
}
