#include "app/Startup.h"

#include <GL/glew.h>

#include "app/Game.h"
#include "app/Settings.h"
#include "assets/Material.h"
#include "assets/ModelImport.h"
#include "assets/TargetTexture.h"
#include "game/Level.h"
#include "game/SceneAssets.h"
#include "render/FrameRenderer.h"
#include "render/MeshBuffers.h"
#include "render/ShadowMap.h"

namespace {

void setFixedGlState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

// The models with their GPU data, the reticle, the materials and the level's collision
// triangles, in the order start-up has always read them: a broken file is reported at the
// same point as ever.
SceneAssets loadSceneAssets() {
    importModel(assetPath("Models/cube.model"));
    setupCubeAsset();
    targetTexture = loadTargetTexture();

    SceneAssets assets;
    importModel(assetPath("Models/world2.obj"));
    setupWorldAsset();
    assets.levelMaterial = makeMaterial(192.0f, 158.0f, 233.0f, settings.surfaceTexturePath);
    assets.levelTriangles = levelTriangles();

    importModel(assetPath("Models/cow.obj"));
    setupCowAsset();
    assets.cowMaterial = makeMaterial(255.0f, 255.0f, 255.0f, "Texture/cow.jpg");

    assets.playerMaterial = makeMaterial(132.0f, 213.0f, 219.0f, settings.surfaceTexturePath);
    assets.enemyMaterial = makeMaterial(255.0f, 153.0f, 153.0f, settings.surfaceTexturePath);
    return assets;
}

}  // namespace

bool startUp() {
    setFixedGlState();

    // Building the scene prints nothing and cannot fail, so it may follow all the loading.
    startGame(loadSceneAssets());

    // Core profiles draw nothing without a bound vertex array; this one is never used again.
    GLuint startupVao = 0;
    glGenVertexArrays(1, &startupVao);
    glBindVertexArray(startupVao);

    if (!createShadowMap()) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    createShadowDebugView();
    glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
    return true;
}
