#pragma once

#include <glm/vec4.hpp>

struct GpuAssets;
struct RenderOptions;

// The lavender behind the scene; set anew at every frame's window clear.
extern const glm::vec4 clearColor;

// One frame: the shadow pass, the window clear, the optional debug view, the lit pass, the
// optional contour pass and the particles.
void renderFrame(const GpuAssets& gpu, const RenderOptions& options);
