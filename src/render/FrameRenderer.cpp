#include "render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "assets/Material.h"
#include "game/Arena.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Rules.h"
#include "particles/ParticleSystem.h"
#include "render/FrameView.h"
#include "render/GpuAssets.h"
#include "render/ObjectDrawing.h"
#include "render/RenderOptions.h"

namespace {

constexpr GLsizei kDebugViewSize = 256;

// Per-instance arrays of the particle passes. They keep their capacity between frames, so a
// steady particle count costs no allocation per frame.
std::vector<glm::mat4> instanceMatrices;
std::vector<glm::vec3> instanceColors;

template <typename Draw>
void drawScene(const RenderOptions& options, Draw draw) {
    for (const ModelInstance* object : instanceList) {
        if (isShown(*object, options.godMode)) {
            draw(*object);
        }
    }
}

void setFaceState(GLenum culledFace, GLenum polygonMode) {
    glCullFace(culledFace);
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
}

// Clears the whole of the bound framebuffer, or only its lower-left part of size `part`: a
// clear covers the whole buffer whatever the viewport, and on a software renderer clearing
// what the frame does not draw costs as much as drawing it.
void clearBuffers(std::optional<glm::ivec2> part) {
    if (!part) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, part->x, part->y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Culling the front faces stores the depth of the faces turned away from the light, which
// keeps lit surfaces from shadowing themselves.
void renderShadowPass(const GpuAssets& gpu, const RenderOptions& options, const FrameView& view,
                      GLsizei side) {
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowMap.framebuffer.get());
    glViewport(0, 0, side, side);
    setFaceState(GL_FRONT, GL_FILL);
    const bool partEnough = side < gpu.shadowMap.size && side >= gpu.shadowMap.drawnSide;
    clearBuffers(partEnough ? std::optional(glm::ivec2(side)) : std::nullopt);
    gpu.shadowMap.drawnSide = side;
    drawScene(options, [&](const ModelInstance& object) { drawDepth(gpu, view, object); });
}

// The clear covers the whole window whatever the viewport; the small viewport is the one the
// debug view draws into. Off-screen only the part the scene is drawn into is cleared.
void clearWindow(const RenderOptions& options) {
    glBindFramebuffer(GL_FRAMEBUFFER, options.framebuffer);
    glViewport(0, 0, kDebugViewSize, kDebugViewSize);
    setFaceState(GL_BACK, GL_FILL);
    const glm::vec3 sky = arena.sky / 255.0f;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    clearBuffers(options.framebuffer == 0
                     ? std::nullopt
                     : std::optional(glm::ivec2(options.screenWidth, options.screenHeight)));
}

// The cube's programs are made current before each pass; every draw then selects its own.
void renderLitPass(const GpuAssets& gpu, const RenderOptions& options, const FrameView& view) {
    glViewport(0, 0, options.screenWidth, options.screenHeight);
    glUseProgram(gpu.cube.program.handle());
    setFaceState(GL_BACK, GL_FILL);
    drawScene(options, [&](const ModelInstance& object) { drawLit(gpu, view, object); });
}

// Only back faces are drawn, as lines, so the outline shows where they peek out from behind
// the lit front faces already in the depth buffer.
void renderContourPass(const GpuAssets& gpu, const RenderOptions& options, const FrameView& view) {
    glUseProgram(gpu.cube.contourProgram.handle());
    setFaceState(GL_FRONT, GL_LINE);
    drawScene(options, [&](const ModelInstance& object) { drawContour(gpu, view, object); });
}

// A kill's burst starts white and has taken its enemy's colour this many seconds later.
constexpr float kKillFlashSeconds = 0.1f;
const glm::vec3 kFlashWhite{255.0f, 255.0f, 255.0f};

// The colour a particle is drawn in: its object's, or on the way there from white while a
// kill's burst is young.
glm::vec3 particleColor(const Particle& particle, bool hitFeedback) {
    if (!hitFeedback || !particle.fromKill || particle.age >= kKillFlashSeconds) {
        return particle.material->color;
    }
    return glm::mix(kFlashWhite, particle.material->color, particle.age / kKillFlashSeconds);
}

// Entry i is the i-th particle's matrix and the colour of the object it came from.
void buildInstanceArrays(bool hitFeedback) {
    instanceMatrices.clear();
    instanceColors.clear();
    for (const Particle& particle : particleSystem.particles()) {
        instanceMatrices.push_back(particle.model);
        instanceColors.push_back(particleColor(particle, hitFeedback));
    }
}

void renderParticles(const GpuAssets& gpu, const RenderOptions& options, const FrameView& view) {
    if (particleSystem.size() < 1) {
        return;
    }
    buildInstanceArrays(options.hitFeedback);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gpu.particles.program.handle());
    setFaceState(GL_BACK, GL_FILL);
    drawParticlesInstanced(gpu, view, instanceMatrices, instanceColors);
    if (options.drawContours) {
        glUseProgram(gpu.particles.contourProgram.handle());
        setFaceState(GL_FRONT, GL_LINE);
        drawParticleContoursInstanced(gpu, view, instanceMatrices);
    }
    glDisable(GL_BLEND);
}

}  // namespace

GLsizei shadowSideOf(GLsizei mapSize, float share) {
    if (!(share < 1.0f)) {
        return mapSize;
    }
    const auto side = static_cast<GLsizei>(std::lround(static_cast<float>(mapSize) * share));
    return std::clamp<GLsizei>(side, 1, mapSize);
}

void renderFrame(const GpuAssets& gpu, const RenderOptions& options) {
    const GLsizei side = shadowSideOf(gpu.shadowMap.size, options.shadowShare);
    // The lookups follow the side actually drawn, which rounding may have moved off the share.
    const float share = static_cast<float>(side) / static_cast<float>(gpu.shadowMap.size);
    const FrameView view = frameView(options.useCelShade, share);
    renderShadowPass(gpu, options, view, side);
    clearWindow(options);
    // The debug program exists only if the view was asked for when it was created.
    if (options.showShadowMap && gpu.debugView.program.has_value()) {
        drawShadowDebugView(gpu.debugView, gpu.shadowMap.depthTexture.get());
    }
    renderLitPass(gpu, options, view);
    if (options.drawContours) {
        renderContourPass(gpu, options, view);
    }
    renderParticles(gpu, options, view);
}
