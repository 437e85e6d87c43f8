/*
 * Lists the scene's models from the current arena and the enemy kinds, rebuilding the list on each
 * call, and imports them in that order.
 */
#include "game/SceneModels.h"

#include "assets/AssetPath.h"
#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "game/Arena.h"
#include "game/EnemyKind.h"

std::vector<SceneModel> sceneModels() {
    std::vector<SceneModel> models{{kCubeModel, assetPath("Models/cube.model")},
                                   {kLevelModel, arena.modelFile},
                                   {kCowModel, assetPath("Models/cow.obj")}};
    // The index is cast straight to a kind, so the ids must run from 0 without gaps.
    for (int k = 0; k < kEnemyKindCount; ++k) {
        const std::string_view shape = enemyKind(static_cast<EnemyKindId>(k)).model;
        if (shape != kCubeModel) {
            models.push_back({shape, assetPath("Models/" + std::string(shape) + ".obj")});
        }
    }
    return models;
}

void importSceneModels(const std::function<void(std::string_view name)>& imported) {
    for (const SceneModel& model : sceneModels()) {
        importModel(model.name, model.file);
        // The default callback is an empty std::function, and calling that would throw.
        if (imported) {
            imported(model.name);
        }
    }
}
