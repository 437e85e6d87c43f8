#include "app/DemoReplay.h"

#include <cstdlib>

#include "app/Camera.h"
#include "app/DemoPlayer.h"
#include "app/SceneHash.h"
#include "app/Settings.h"
#include "assets/Material.h"
#include "assets/ModelImport.h"
#include "game/CollisionWorld.h"
#include "game/EnemySpawner.h"
#include "game/InstanceList.h"
#include "game/Level.h"
#include "game/Player.h"
#include "game/SceneReset.h"
#include "render/Light.h"

namespace {

// Plain records in the start-up colours: nothing is drawn, but particles keep a material.
Material levelMaterial{nullptr, {192.0f, 158.0f, 233.0f}};
Material cowMaterial{nullptr, {255.0f, 255.0f, 255.0f}};
Material playerMaterial{nullptr, {132.0f, 213.0f, 219.0f}};
Material pinkMaterial{nullptr, {255.0f, 153.0f, 153.0f}};

}  // namespace

// The window's start-up order, less its GPU steps.
void startSceneWithoutGpu() {
    std::srand(1);
    importModel(assetPath("Models/cube.model"));
    createCollisionWorld();
    importModel(assetPath("Models/world2.obj"));
    createWorld(&levelMaterial);
    importModel(assetPath("Models/cow.obj"));
    createTeapot(&cowMaterial);
    player = new Player(&playerMaterial, &instanceList, collisionWorld);
    enemyMaterial = &pinkMaterial;
    createCamera(player);
    resetLight(settings.marbleDoomMode);
}

std::string replayWithoutWindow(const Demo& demo) {
    startSceneWithoutGpu();
    DemoPlayer playback(demo.frames);
    playback.playToEnd();
    const std::string endLine = gameEndLine("Replay", playback.frameCount());
    // Nothing is left for the process's end, where the list of scene objects goes before
    // the objects it holds would be freed.
    resetScene();
    destroyCollisionWorld();
    releaseModels();
    return endLine;
}
