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
        case ModelGpuData::Cube:
            break;
    }
    return cube;
}

std::unique_ptr<GpuAssets> loadGpuAssets(const GpuAssetOptions& options, SceneAssets& scene) {
    auto gpu = std::make_unique<GpuAssets>();
    const std::string& surface = options.surfaceTexturePath;

    importModel(assetPath("Models/cube.model"));
    setupCubeAsset(gpu->cube, gpu->particles);
    gpu->reticle = loadTargetTexture();

    importModel(assetPath("Models/world2.obj"));
    setupWorldAsset(gpu->level);
    gpu->levelMaterial = makeMaterial(192.0f, 158.0f, 233.0f, surface);
    scene.levelTriangles = levelTriangles();

    importModel(assetPath("Models/cow.obj"));
    setupCowAsset(gpu->cow);
    gpu->cowMaterial = makeMaterial(255.0f, 255.0f, 255.0f, "Texture/cow.jpg");

    gpu->playerMaterial = makeMaterial(132.0f, 213.0f, 219.0f, surface);
    gpu->enemyMaterial = makeMaterial(255.0f, 153.0f, 153.0f, surface);
    scene.levelMaterial = gpu->levelMaterial.get();
    scene.cowMaterial = gpu->cowMaterial.get();
    scene.playerMaterial = gpu->playerMaterial.get();
    scene.enemyMaterial = gpu->enemyMaterial.get();

    gpu->shadowMap = createShadowMap(options.shadowMapSize);
    gpu->debugView = createShadowDebugView(options.shadowDebugView);
    return gpu;
}
