#include "render/GpuAssets.h"

#include "assets/AssetPath.h"
#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "assets/TargetTexture.h"
#include "assets/Texture2.h"
#include "game/Level.h"
#include "game/SceneAssets.h"

GpuAssets::GpuAssets() = default;
GpuAssets::~GpuAssets() = default;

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

    importModel(assetPath(kLevelModelPath));
    setupWorldAsset(gpu->level);
    gpu->levelMaterial = makeMaterial(kLevelColor.r, kLevelColor.g, kLevelColor.b, surface);
    scene.levelTriangles = levelTriangles();

    importModel(assetPath(kCowModelPath));
    setupCowAsset(gpu->cow);
    gpu->cowMaterial = makeMaterial(kCowColor.r, kCowColor.g, kCowColor.b, "Texture/cow.jpg");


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
