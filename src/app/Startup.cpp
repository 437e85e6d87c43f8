#include "app/Startup.h"

#include <GL/glew.h>

#include "app/Camera.h"
#include "app/Settings.h"
#include "assets/Material.h"
#include "assets/ModelImport.h"
#include "assets/TargetTexture.h"
#include "game/CollisionWorld.h"
#include "game/EnemySpawner.h"
#include "game/InstanceList.h"
#include "game/Level.h"
#include "game/Player.h"
#include "render/FrameRenderer.h"
#include "render/Light.h"
#include "render/MeshBuffers.h"
#include "render/ShadowMap.h"

namespace {

void setFixedGlState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void createScene() {
    importModel(assetPath("Models/world2.obj"));
    setupWorldAsset();
    createWorld(makeMaterial(192.0f, 158.0f, 233.0f, settings.surfaceTexturePath));

    importModel(assetPath("Models/cow.obj"));
    setupCowAsset();
    createTeapot(makeMaterial(255.0f, 255.0f, 255.0f, "Texture/cow.jpg"));

    player = new Player(makeMaterial(132.0f, 213.0f, 219.0f, settings.surfaceTexturePath),
                        &instanceList, collisionWorld);
    // One material for every enemy: the celebration spawns enemies for as long as the game
    // runs, and a texture per enemy would grow the process without end.
    enemyMaterial = makeMaterial(255.0f, 153.0f, 153.0f, settings.surfaceTexturePath);
}

}  // namespace

bool startUp() {
    setFixedGlState();

    importModel(assetPath("Models/cube.model"));
    setupCubeAsset();
    targetTexture = loadTargetTexture();
    createCollisionWorld();
    createScene();

    createCamera(player);
    resetLight(settings.marbleDoomMode);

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
