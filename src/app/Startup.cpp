#include "app/Startup.h"

#include <GL/glew.h>

#include "play/Game.h"
#include "config/Settings.h"
#include "game/SceneAssets.h"
#include "render/GpuAssets.h"

namespace {

void setFixedGlState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

}  // namespace

std::unique_ptr<GpuAssets> startUp() {
    setFixedGlState();

    SceneAssets scene;
    std::unique_ptr<GpuAssets> gpu = loadGpuAssets(
        {settings.surfaceTexturePath, settings.shadowMapSize, settings.showShadowMap}, scene);
    // Building the scene prints nothing and cannot fail, so it may follow all the loading.
    startGame(scene);
    glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
    return gpu;
}
