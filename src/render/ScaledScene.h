#pragma once

#include <GL/glew.h>
#include <glm/vec2.hpp>

#include "assets/GlName.h"
#include "assets/Program.h"

// The scene drawn smaller than the window and then stretched over it: an off-screen
// framebuffer that the frame's passes draw into, and the pass that fills the window from it
// with linear filtering. The overlay then draws at the window's own size over the result.
// Made only when a render scale below 1 or dynamic resolution is first used, so a game at the
// full scale draws into the window as it always has.
struct ScaledScene {
    // What the passes draw into: multisampled when `samples` is above 0, in which case the
    // frame is resolved into `resolved` before it is stretched.
    FramebufferName framebuffer;
    RenderbufferName colour;
    RenderbufferName depth;
    FramebufferName resolved;
    // The single-sampled picture the window is filled from.
    TextureName picture;
    // The buffers' size; a frame may draw into a smaller part at the lower left.
    glm::ivec2 size{0};
    int samples = 0;

    VertexArrayName vao;
    Program upscale;
    GLint regionLocation = -1;
    GLint pictureLocation = -1;
};

// The upscale program and its vertex array; no buffers yet.
ScaledScene createScaledScene();

// Gives the buffers `size` and `samples`, remaking them only when either differs from what
// they have, so a frame of an unchanged window allocates nothing. Returns whether they were
// made anew. Leaves framebuffer 0 bound. Throws DataError when the driver cannot complete the
// framebuffer.
bool fitScaledScene(ScaledScene& scene, glm::ivec2 size, int samples);

// Fills the whole of framebuffer 0 (`window` pixels) from the lower-left `drawn` pixels of
// the scene's buffers, filtered. Leaves framebuffer 0 bound, the viewport at the window's
// size and the fixed state (depth test, back faces culled) as the start-up set it.
void presentScaledScene(const ScaledScene& scene, glm::ivec2 drawn, glm::ivec2 window);
