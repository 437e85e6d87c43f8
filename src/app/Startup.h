#pragma once

// Everything between opening the window and the first frame: GL state, the three models
// with their GPU data, the reticle, the materials, then the game itself (startGame: scene,
// camera, light), the shadow map and its debug view. The assets are loaded here only;
// resetGame reuses them. Returns false when the shadow framebuffer cannot be
// completed, on which the game ends quietly with status 0.
bool startUp();
