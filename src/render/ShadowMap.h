#pragma once

#include <GL/glew.h>

// The depth-only framebuffer that the shadow pass renders from the light, and its one
// attachment, a shadowMapSize x shadowMapSize depth texture that compares on lookup.
extern GLuint shadowFramebuffer;
extern GLuint shadowDepthTexture;

// Makes both and leaves framebuffer 0 bound. Returns false when the framebuffer is not
// complete; the start-up then ends the game quietly.
bool createShadowMap();
