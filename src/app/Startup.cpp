/*
 * Prepares GL and the game for the first frame; the context must already be current. The loaded
 * scene passes from the GPU loading to startGame, while the GPU assets go to the caller.
 */
#include "app/Startup.h"

#include <string>

#include <GL/glew.h>

#include "config/SettingTable.h"
#include "config/Settings.h"
#include "errors/DataError.h"
#include "game/SceneAssets.h"
#include "play/Game.h"
#include "render/GpuAssets.h"
#include "render/ShadowMap.h"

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
    std::unique_ptr<GpuAssets> gpu;
    try {
        gpu = loadGpuAssets(
            {settings.surfaceTexturePath, settings.shadowMapSize, settings.showShadowMap}, scene);
    } catch (const ShadowMapError& error) {
        // Only the shadow map's error is reworded; others pass through unchanged.
        throw DataError(shadowMapRefusal(error));
    }
    // Building the scene prints nothing and cannot fail, so it may follow all the loading.
    startGame(scene);
    glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
    return gpu;
}

// The key comes from the settings table, so the message follows the name the table holds.
std::string shadowMapRefusal(const ShadowMapError& error) {
    return std::string(settingRow(&Settings::shadowMapSize).key) + "=" +
           std::to_string(error.size()) + ": " + std::string(ShadowMapError::kReason) + "\n";
}
