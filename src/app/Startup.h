#pragma once

#include <memory>
#include <string>

struct GpuAssets;
class ShadowMapError;

// Everything between opening the window and the first frame: GL state, the GPU assets (the
// three models with their GPU data, the reticle, the materials, the shadow map and its debug
// view), then the game itself (startGame: scene, camera, light). The assets are loaded here
// only; resetGame reuses them, and the caller keeps them until the context ends. Throws
// DataError at the first file or GPU resource that cannot be used, the shadow framebuffer
// included (in shadowMapRefusal's words).
std::unique_ptr<GpuAssets> startUp();

// What the player reads when the driver refuses the shadow map: the setting as the file
// gives it, then why ("shadowMapSize=0: the shadow map framebuffer cannot be completed").
std::string shadowMapRefusal(const ShadowMapError& error);
