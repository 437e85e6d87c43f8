/*
 * Uploads a fixed quad once and, at each draw, stretches the caller's depth texture over the
 * current viewport. The program is optional at creation, but drawing dereferences it, so a view
 * made without one must not be drawn.
 */
#include "render/ShadowDebugView.h"

#include <array>

#include "render/ProgramSet.h"

namespace {

constexpr GLint kDebugTextureUnit = 3;

// Two counter-clockwise triangles at depth 0. In the 256 x 256 viewport they write window
// depth 0.5, which hides nearly every later fragment in that corner.
constexpr std::array<GLfloat, 18> kDebugQuad = {
    -1.0f, -1.0f, 0.0f,  //
    1.0f,  -1.0f, 0.0f,  //
    -1.0f, 1.0f,  0.0f,  //
    -1.0f, 1.0f,  0.0f,  //
    1.0f,  -1.0f, 0.0f,  //
    1.0f,  1.0f,  0.0f,
};

}  // namespace

ShadowDebugView createShadowDebugView(bool withProgram) {
    ShadowDebugView view;
    view.vao = VertexArrayName::make();
    glBindVertexArray(view.vao.get());
    if (withProgram) {
        view.program = buildShadowDebugProgram();
        view.uniforms = shadowDebugUniformsOf(*view.program);
    }
    view.quadBuffer = BufferName::make();
    glBindBuffer(GL_ARRAY_BUFFER, view.quadBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(kDebugQuad), kDebugQuad.data(), GL_STATIC_DRAW);
    return view;
}

void drawShadowDebugView(const ShadowDebugView& view, GLuint depthTexture) {
    const Program& program = *view.program;
    glBindVertexArray(view.vao.get());
    glUseProgram(program.handle());
    // The array buffer binding is not part of the vertex array, and the attribute pointer set
    // below captures whichever buffer is bound now.
    glBindBuffer(GL_ARRAY_BUFFER, view.quadBuffer.get());
    glActiveTexture(GL_TEXTURE0 + kDebugTextureUnit);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    // A sampler uniform takes the unit's index, 3, not the GL_TEXTURE3 enum.
    glUniform1i(view.uniforms.texture, kDebugTextureUnit);
    glEnableVertexAttribArray(0);
    // Stride 0 means tightly packed, so 18 floats at three each give the six vertices drawn.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableVertexAttribArray(0);
}
