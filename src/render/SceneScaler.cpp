#include "render/SceneScaler.h"

#include <algorithm>

#include <glm/common.hpp>

namespace {

// Samples per pixel of the off-screen scene (see the README's anti-aliasing figures).
constexpr int kSceneSamples = 0;

bool sameController(const ResolutionOptions& a, const ResolutionOptions& b) {
    return a.renderScale == b.renderScale && a.targetFps == b.targetFps;
}

}  // namespace

float SceneScaler::frameScale(const ResolutionOptions& resolution) {
    const float highest =
        std::clamp(resolution.renderScale, kLowestRenderScale, kHighestRenderScale);
    if (!resolution.dynamicResolution) {
        controller.reset();
        return highest;
    }
    // A new render scale or target starts the controller afresh from the top.
    if (!controller || !sameController(controllerMadeFor, resolution)) {
        controller.emplace(resolution.targetFps, kLowestRenderScale, highest);
        controllerMadeFor = resolution;
    }
    return controller->scale();
}

RenderOptions SceneScaler::beginFrame(const RenderOptions& windowOptions,
                                      const ResolutionOptions& resolution) {
    drawnScaled = drawsScaled(resolution) || windowOpenedScaled;
    window = {windowOptions.screenWidth, windowOptions.screenHeight};
    if (!drawnScaled) {
        controller.reset();
        drawnScale = kHighestRenderScale;
        return windowOptions;
    }
    drawnScale = frameScale(resolution);
    if (!scene) {
        scene = createScaledScene();
    }
    // The buffers hold the largest scale the frames may take, so the controller's steps only
    // move the viewport.
    const glm::ivec2 capacity = scaledSize(
        window, std::clamp(resolution.renderScale, kLowestRenderScale, kHighestRenderScale));
    if (fitScaledScene(*scene, capacity, kSceneSamples)) {
        ++timesMade;
    }
    drawn = glm::min(scaledSize(window, drawnScale), capacity);
    RenderOptions options = windowOptions;
    options.framebuffer = scene->framebuffer.get();
    options.screenWidth = drawn.x;
    options.screenHeight = drawn.y;
    options.shadowShare = drawnScale;
    return options;
}

void SceneScaler::endFrame() {
    if (drawnScaled) {
        presentScaledScene(*scene, drawn, window);
    }
}

void SceneScaler::frameTook(double seconds) {
    if (controller) {
        controller->frameTook(seconds);
    }
}
