/*
 * Loads the game's models, materials, shadow map and debug view into one owning record, and picks
 * from it the buffers and programs a model is drawn with. Loading is driven by the model import,
 * which calls back with each model's name; the name decides which setup runs. The scene gets plain
 * pointers to materials the record owns, so the record must outlive their use. Changing arena
 * later replaces only the level's parts and renews the scene's pointer to its material.
 */
#include "render/GpuAssets.h"

#include <string_view>
#include <vector>

#include "assets/AssetPath.h"
#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "assets/TargetTexture.h"
#include "assets/Texture2.h"
#include "game/Arena.h"
#include "game/Level.h"
#include "game/SceneAssets.h"
#include "game/SceneModels.h"

namespace {

// The arena's own texture wins; the general surface texture serves only when the arena names none.
LoadedMaterial levelMaterial(const std::string& surfaceTexturePath) {
    const std::string& texture = arena.texture.empty() ? surfaceTexturePath : arena.texture;
    return makeMaterial(arena.color.r, arena.color.g, arena.color.b, texture);
}

}  // namespace

// Defined here, where Texture2 is a complete type: the header only declares it, and destroying the
// unique_ptr to it needs the full definition.
GpuAssets::GpuAssets() = default;
GpuAssets::~GpuAssets() = default;

const MeshBuffers& GpuAssets::programsOf(const ModelGpuData& model) const {
    if (kindShapes.contains(model.name)) {
        return cube;
    }
    return meshOf(model);
}

// A name that matches nothing falls back to the cube, so a lookup never fails.
const MeshBuffers& GpuAssets::meshOf(const ModelGpuData& model) const {
    if (model.name == kLevelModel) {
        return level;
    }
    if (model.name == kCowModel) {
        return cow;
    }
    if (const auto shape = kindShapes.find(model.name); shape != kindShapes.end()) {
        return shape->second;
    }
    return cube;
}

std::unique_ptr<GpuAssets> loadGpuAssets(const GpuAssetOptions& options, SceneAssets& scene) {
    auto gpu = std::make_unique<GpuAssets>();
    const std::string& surface = options.surfaceTexturePath;

    std::vector<std::string_view> shapes;
    importSceneModels([&](std::string_view name) {
        if (name == kCubeModel) {
            setupCubeAsset(gpu->cube, gpu->particles);
            gpu->reticle = loadTargetTexture();
        } else if (name == kLevelModel) {
            setupWorldAsset(gpu->level, arena.occlusionTile);
            gpu->levelMaterial = levelMaterial(surface);
            scene.levelTriangles = levelTriangles();
        } else if (name == kCowModel) {
            setupCowAsset(gpu->cow);
            gpu->cowMaterial =
                makeMaterial(kCowColor.r, kCowColor.g, kCowColor.b, "Texture/cow.jpg");
        } else {
            // Only a view is kept, so the name's characters must still exist when the loop after
            // the import reads them.
            shapes.push_back(name);
        }
    });
    // Once all are read, as they always were.
    for (const std::string_view shape : shapes) {
        setupCubeDrawnAsset(gpu->cube, gpu->kindShapes[std::string(shape)], shape);
    }

    gpu->playerMaterial = makeMaterial(kPlayerColor.r, kPlayerColor.g, kPlayerColor.b, surface);
    gpu->enemyMaterial = makeMaterial(kEnemyColor.r, kEnemyColor.g, kEnemyColor.b, surface);
    scene.levelMaterial = gpu->levelMaterial.get();
    scene.cowMaterial = gpu->cowMaterial.get();
    scene.playerMaterial = gpu->playerMaterial.get();
    scene.enemyMaterial = gpu->enemyMaterial.get();

    gpu->shadowMap = createShadowMap(options.shadowMapSize);
    gpu->debugView = createShadowDebugView(options.shadowDebugView);
    return gpu;
}

void loadArenaLevel(GpuAssets& gpu, const std::string& surfaceTexturePath, SceneAssets& scene) {
    replaceModel(kLevelModel, arena.modelFile);
    // The triangles first: they check the arena against its model before anything changes
    // on the GPU.
    scene.levelTriangles = levelTriangles();
    reloadWorldAsset(gpu.level, arena.occlusionTile);
    // This assignment replaces the material the scene's pointer was taken from, so the pointer is
    // fetched again right after.
    gpu.levelMaterial = levelMaterial(surfaceTexturePath);
    scene.levelMaterial = gpu.levelMaterial.get();
}
