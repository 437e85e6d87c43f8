#include "render/FrameRenderer.h"

#include <array>
#include <vector>

#include "app/Settings.h"
#include "assets/Material.h"
#include "assets/ModelGpuData.h"
#include "assets/Program.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Player.h"
#include "game/Rules.h"
#include "particles/ParticleSystem.h"
#include "render/ObjectDrawing.h"
#include "render/ProgramSet.h"
#include "render/ShadowMap.h"

const glm::vec4 clearColor{225.0f / 255.0f, 209.0f / 255.0f, 244.0f / 255.0f, 1.0f};

GLuint shadowDebugVao = 0;
GLuint shadowDebugQuadBuffer = 0;

namespace {

constexpr GLsizei kDebugViewSize = 256;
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

// Per-instance arrays of the particle passes. They keep their capacity between frames, so a
// steady particle count costs no allocation per frame.
std::vector<glm::mat4> instanceMatrices;
std::vector<glm::vec3> instanceColors;

template <typename Draw>
void drawScene(Draw draw) {
    for (const ModelInstance* object : instanceList) {
        if (isShown(*object, settings.godMode)) {
            draw(*object);
        }
    }
}

void setFaceState(GLenum culledFace, GLenum polygonMode) {
    glCullFace(culledFace);
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
}

// Culling the front faces stores the depth of the faces turned away from the light, which
// keeps lit surfaces from shadowing themselves.
void renderShadowPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, settings.shadowMapSize, settings.shadowMapSize);
    setFaceState(GL_FRONT, GL_FILL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene(drawDepth);
}

// The clear covers the whole window whatever the viewport; the small viewport is the one the
// debug view draws into.
void clearWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kDebugViewSize, kDebugViewSize);
    setFaceState(GL_BACK, GL_FILL);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void drawShadowDebugView() {
    glBindVertexArray(shadowDebugVao);
    glUseProgram(shadowDebugProgram->handle());
    glBindBuffer(GL_ARRAY_BUFFER, shadowDebugQuadBuffer);
    glActiveTexture(GL_TEXTURE0 + kDebugTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadowDepthTexture);
    glUniform1i(shadowDebugProgram->uniformLocation("texture"), kDebugTextureUnit);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableVertexAttribArray(0);
}

void renderLitPass() {
    glViewport(0, 0, wholePixels(settings.screenWidth), wholePixels(settings.screenHeight));
    glUseProgram(player->asset->program->handle());
    setFaceState(GL_BACK, GL_FILL);
    drawScene(drawLit);
}

// Only back faces are drawn, as lines, so the outline shows where they peek out from behind
// the lit front faces already in the depth buffer.
void renderContourPass() {
    glUseProgram(player->asset->contourProgram->handle());
    setFaceState(GL_FRONT, GL_LINE);
    drawScene(drawContour);
}

// Entry i is the i-th particle's matrix and the colour of the object it came from.
void buildInstanceArrays() {
    instanceMatrices.clear();
    instanceColors.clear();
    for (const Particle& particle : particleSystem.particles()) {
        instanceMatrices.push_back(particle.model);
        instanceColors.push_back(particle.material->color);
    }
}

void renderParticles() {
    if (particleSystem.size() < 1) {
        return;
    }
    buildInstanceArrays();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(instancingProgram->handle());
    setFaceState(GL_BACK, GL_FILL);
    drawParticlesInstanced(instanceMatrices, instanceColors);
    if (settings.drawContours) {
        glUseProgram(instancedContourProgram->handle());
        setFaceState(GL_FRONT, GL_LINE);
        drawParticleContoursInstanced(instanceMatrices);
    }
    glDisable(GL_BLEND);
}

}  // namespace

void createShadowDebugView() {
    glGenVertexArrays(1, &shadowDebugVao);
    glBindVertexArray(shadowDebugVao);
    if (settings.showShadowMap) {
        shadowDebugProgram = buildShadowDebugProgram();
    }
    glGenBuffers(1, &shadowDebugQuadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, shadowDebugQuadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kDebugQuad), kDebugQuad.data(), GL_STATIC_DRAW);
}

void renderFrame() {
    renderShadowPass();
    clearWindow();
    // The debug program exists only if the setting was on when the view was created.
    if (settings.showShadowMap && shadowDebugProgram != nullptr) {
        drawShadowDebugView();
    }
    renderLitPass();
    if (settings.drawContours) {
        renderContourPass();
    }
    renderParticles();
}
