#pragma once

#include <glm/vec2.hpp>

// The smallest share of the window, per side, that the scene is drawn at. Below a quarter the
// level's contours and the reticle break up into blocks.
constexpr float kLowestRenderScale = 0.25f;
constexpr float kHighestRenderScale = 1.0f;
constexpr int kLowestTargetFps = 30;
constexpr int kHighestTargetFps = 240;

// How large the scene is drawn against the window.
struct ResolutionOptions {
    // The scene's size as a share of the window's, per side; with dynamic resolution, the
    // largest share the controller may choose.
    float renderScale = 1.0f;
    bool dynamicResolution = false;
    // The frame rate dynamic resolution holds.
    int targetFps = 60;
};

// Whether the scene goes through the off-screen framebuffer: only at the full scale without
// dynamic resolution is it drawn straight into the window.
bool drawsScaled(const ResolutionOptions& options);

// The window's size at `scale` per side, rounded to whole pixels and never below one.
glm::ivec2 scaledSize(glm::ivec2 window, float scale);
