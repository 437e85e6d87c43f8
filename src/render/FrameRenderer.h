#pragma once

#include <GL/glew.h>

struct GpuAssets;
struct RenderOptions;

// One frame: the shadow pass, the window clear (to the arena's sky), the optional debug view, the
// lit pass, the optional contour pass and the particles.
void renderFrame(const GpuAssets& gpu, const RenderOptions& options);

// The side of the shadow map's lower-left part that a share of its side covers: whole texels,
// at least one, the whole map at a share of 1 or more.
GLsizei shadowSideOf(GLsizei mapSize, float share);
