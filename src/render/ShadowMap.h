#pragma once

#include <GL/glew.h>

#include "assets/GlName.h"

// The depth-only framebuffer that the shadow pass renders from the light, and its one
// attachment, a size x size depth texture that compares on lookup.
struct ShadowMap {
    FramebufferName framebuffer;
    TextureName depthTexture;
    GLsizei size = 0;
    // The side of the lower-left part the last depth pass drew into (0 before the first).
    // Beyond it the map holds the cleared depth 1, which compares as the border does, so a
    // pass drawing no less than the last one only needs to clear its own part. Kept beside the
    // names because it describes their content, which every frame changes.
    mutable GLsizei drawnSide = 0;
};

// Makes both and leaves framebuffer 0 bound. Throws DataError naming the size when the
// framebuffer cannot be completed (a size of 0, for one).
ShadowMap createShadowMap(GLsizei size);
