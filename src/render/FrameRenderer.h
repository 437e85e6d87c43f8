#pragma once

#include <GL/glew.h>
#include <glm/vec4.hpp>

// The lavender behind the scene; set anew at every frame's window clear.
extern const glm::vec4 clearColor;

// The shadow-map debug view: two triangles over the whole normalised-device square,
// drawn into a 256 x 256 corner at the lower left when the setting showShadowMap is on.
extern GLuint shadowDebugVao;
extern GLuint shadowDebugQuadBuffer;

// Generates and binds shadowDebugVao (it stays bound), builds shadowDebugProgram only when
// showShadowMap is on, and fills shadowDebugQuadBuffer. Runs once at start-up, after the
// shadow map exists.
void createShadowDebugView();

// One frame: the shadow pass, the window clear, the optional debug view, the lit pass, the
// optional contour pass and the particles.
void renderFrame();
