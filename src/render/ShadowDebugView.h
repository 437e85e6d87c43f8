#pragma once

#include <optional>

#include "assets/GlName.h"
#include "assets/Program.h"
#include "render/ProgramSet.h"

// The shadow-map debug view: two triangles over the whole normalised-device square, drawn
// into a 256 x 256 corner at the lower left when the setting showShadowMap is on.
struct ShadowDebugView {
    VertexArrayName vao;
    BufferName quadBuffer;
    // Built only when the view was asked for at start-up.
    std::optional<Program> program;
    ShadowDebugUniforms uniforms;
};

// Makes and binds the vertex array (it stays bound), builds the program only when
// `withProgram` is true, and fills the quad buffer. Runs once at start-up, after the shadow
// map exists.
ShadowDebugView createShadowDebugView(bool withProgram);

// Draws the depth texture into the current viewport. Needs the program.
void drawShadowDebugView(const ShadowDebugView& view, GLuint depthTexture);
