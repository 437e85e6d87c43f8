#pragma once

#include <memory>

struct GpuAssets;

// Everything between opening the window and the first frame: GL state, the GPU assets (the
// three models with their GPU data, the reticle, the materials, the shadow map and its debug
// view), then the game itself (startGame: scene, camera, light). The assets are loaded here
// only; resetGame reuses them, and the caller keeps them until the context ends. Returns
// null when the shadow framebuffer cannot be completed, on which the game ends quietly with
// status 0.
std::unique_ptr<GpuAssets> startUp();
