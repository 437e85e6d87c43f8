#include "render/GpuAssets.h"

#include "assets/AssetPath.h"
#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "assets/TargetTexture.h"
#include "assets/Texture2.h"
#include "game/Arena.h"
#include "game/Level.h"
#include "game/SceneAssets.h"

namespace {

LoadedMaterial levelMaterial(const std::string& surfaceTexturePath) {
    const std::string& texture = arena.texture.empty() ? surfaceTexturePath : arena.texture;
    return makeMaterial(arena.color.r, arena.color.g, arena.color.b, texture);
}

}  // namespace

GpuAssets::GpuAssets() = default;
GpuAssets::~GpuAssets() = default;

const MeshBuffers& GpuAssets::programsOf(const ModelGpuData& model) const {
    if (model.slot == ModelGpuData::Heavy || model.slot == ModelGpuData::Runner) {
        return cube;
    }
    return meshOf(model);
}

const MeshBuffers& GpuAssets::meshOf(const ModelGpuData& model) const {
    switch (model.slot) {
        case ModelGpuData::Level:
            return level;
        case ModelGpuData::Cow:
            return cow;
        case ModelGpuData::Heavy:
            return heavy;
        case ModelGpuData::Runner:
            return runner;
        case ModelGpuData::Cube:
            break;
    }
    return cube;
}

std::unique_ptr<GpuAssets> loadGpuAssets(const GpuAssetOptions& options, SceneAssets& scene) {
    auto gpu = std::make_unique<GpuAssets>();
    const std::string& surface = options.surfaceTexturePath;

    importModel(assetPath(kCubeModelPath));
    setupCubeAsset(gpu->cube, gpu->particles);
    gpu->reticle = loadTargetTexture();

    importModel(arena.modelFile);
    setupWorldAsset(gpu->level, arena.occlusionTile);
    gpu->levelMaterial = levelMaterial(surface);
    scene.levelTriangles = levelTriangles();

    importModel(assetPath(kCowModelPath));
    setupCowAsset(gpu->cow);
    gpu->cowMaterial = makeMaterial(kCowColor.r, kCowColor.g, kCowColor.b, "Texture/cow.jpg");

    importModel(assetPath(kHeavyModelPath));
    importModel(assetPath(kRunnerModelPath));
    setupEnemyKindAssets(gpu->cube, gpu->heavy, gpu->runner);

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
    replaceModel(kWorldMesh, arena.modelFile);
    // The triangles first: they check the arena against its model before anything changes
    // on the GPU.
    scene.levelTriangles = levelTriangles();
    reloadWorldAsset(gpu.level, arena.occlusionTile);
    gpu.levelMaterial = levelMaterial(surfaceTexturePath);
    scene.levelMaterial = gpu.levelMaterial.get();
}
