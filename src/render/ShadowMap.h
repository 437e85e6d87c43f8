#pragma once

#include <GL/glew.h>

#include "assets/GlName.h"

// The depth-only framebuffer that the shadow pass renders from the light, and its one
// attachment, a size x size depth texture that compares on lookup.
struct ShadowMap {
    FramebufferName framebuffer;
    TextureName depthTexture;
    GLsizei size = 0;
};

// Makes both and leaves framebuffer 0 bound. Throws DataError naming the size when the
// framebuffer cannot be completed (a size of 0, for one).
ShadowMap createShadowMap(GLsizei size);
