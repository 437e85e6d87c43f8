#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "render/RenderOptions.h"
#include "render/RenderScale.h"
#include "render/ResolutionController.h"
#include "render/ScaledScene.h"

// Draws each frame's scene at the player's render scale, or at the scale dynamic resolution
// picks, and stretches it over the window. At the full scale without dynamic resolution it
// passes the frame through untouched: no off-screen buffer is made and the scene goes
// straight into the window.
class SceneScaler {
public:
    // `windowOpenedScaled`: the window was opened for a scene drawn off-screen and so has no
    // samples of its own. Such a window keeps the scene off-screen, where its edges are
    // smoothed, even at the full scale, until the next start opens a multisampled one.
    explicit SceneScaler(bool windowOpenedScaled = false)
        : windowOpenedScaled(windowOpenedScaled) {}

    // Before renderFrame: where and how large the scene is drawn this frame, from the options
    // of a frame drawn straight into the window. Fits the off-screen buffers to the window,
    // which remakes them only when its size or the render scale changed.
    RenderOptions beginFrame(const RenderOptions& windowOptions,
                             const ResolutionOptions& resolution);
    // After renderFrame and before the overlay: fills the window from the scene when it was
    // drawn off-screen.
    void endFrame();
    // The time from the last shown frame to this one, for dynamic resolution.
    void frameTook(double seconds);

    // The share of the window per side that the last frame's scene was drawn at.
    float scale() const { return drawnScale; }
    // Whether the last frame went through the off-screen buffers.
    bool scaled() const { return drawnScaled; }
    // The off-screen buffers' size; zero before they are first made.
    glm::ivec2 bufferSize() const { return scene ? scene->size : glm::ivec2(0); }
    // How many times the off-screen buffers were made, the first time included.
    int buffersMade() const { return timesMade; }

private:
    float frameScale(const ResolutionOptions& resolution);

    bool windowOpenedScaled;
    std::optional<ScaledScene> scene;
    std::optional<ResolutionController> controller;
    ResolutionOptions controllerMadeFor;
    glm::ivec2 window{0};
    glm::ivec2 drawn{0};
    float drawnScale = 1.0f;
    int timesMade = 0;
    bool drawnScaled = false;
};
