#include "render/FrameRenderer.h"

#include <vector>

#include "app/Settings.h"
#include "assets/Material.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Rules.h"
#include "particles/ParticleSystem.h"
#include "render/GpuAssets.h"
#include "render/ObjectDrawing.h"

const glm::vec4 clearColor{225.0f / 255.0f, 209.0f / 255.0f, 244.0f / 255.0f, 1.0f};

namespace {

constexpr GLsizei kDebugViewSize = 256;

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
void renderShadowPass(const GpuAssets& gpu) {
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowMap.framebuffer.get());
    glViewport(0, 0, gpu.shadowMap.size, gpu.shadowMap.size);
    setFaceState(GL_FRONT, GL_FILL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene([&gpu](const ModelInstance& object) { drawDepth(gpu, object); });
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

// The cube's programs are made current before each pass; every draw then selects its own.
void renderLitPass(const GpuAssets& gpu) {
    glViewport(0, 0, wholePixels(settings.screenWidth), wholePixels(settings.screenHeight));
    glUseProgram(gpu.cube.program.handle());
    setFaceState(GL_BACK, GL_FILL);
    drawScene([&gpu](const ModelInstance& object) { drawLit(gpu, object); });
}

// Only back faces are drawn, as lines, so the outline shows where they peek out from behind
// the lit front faces already in the depth buffer.
void renderContourPass(const GpuAssets& gpu) {
    glUseProgram(gpu.cube.contourProgram.handle());
    setFaceState(GL_FRONT, GL_LINE);
    drawScene([&gpu](const ModelInstance& object) { drawContour(gpu, object); });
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

void renderParticles(const GpuAssets& gpu) {
    if (particleSystem.size() < 1) {
        return;
    }
    buildInstanceArrays();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gpu.particles.program.handle());
    setFaceState(GL_BACK, GL_FILL);
    drawParticlesInstanced(gpu, instanceMatrices, instanceColors);
    if (settings.drawContours) {
        glUseProgram(gpu.particles.contourProgram.handle());
        setFaceState(GL_FRONT, GL_LINE);
        drawParticleContoursInstanced(gpu, instanceMatrices);
    }
    glDisable(GL_BLEND);
}

}  // namespace

void renderFrame(const GpuAssets& gpu) {
    renderShadowPass(gpu);
    clearWindow();
    // The debug program exists only if the setting was on when the view was created.
    if (settings.showShadowMap && gpu.debugView.program.has_value()) {
        drawShadowDebugView(gpu.debugView, gpu.shadowMap.depthTexture.get());
    }
    renderLitPass(gpu);
    if (settings.drawContours) {
        renderContourPass(gpu);
    }
    renderParticles(gpu);
}
