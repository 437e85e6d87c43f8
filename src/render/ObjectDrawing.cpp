#include "render/ObjectDrawing.h"

#include <cstdint>

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "assets/Material.h"
#include "assets/Program.h"
#include "assets/Texture2.h"
#include "game/Bullet.h"
#include "game/Heading.h"
#include "game/ModelInstance.h"
#include "game/Player.h"
#include "particles/ParticleSystem.h"
#include "render/FrameView.h"
#include "render/GpuAssets.h"

// The instance buffers are filled straight from these arrays.
static_assert(sizeof(glm::mat4) == 16 * sizeof(float));
static_assert(sizeof(glm::vec3) == 3 * sizeof(float));

namespace {

enum TextureUnit : GLint { kMaterialUnit = 0, kShadowUnit = 1, kTargetUnit = 2 };

void setVec3(GLint location, const glm::vec3& value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}

void setMat4(GLint location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

// The part of the light that both the lit objects and the particles receive.
void setLightBasics(const LightUniforms& at, const Light& light) {
    setVec3(at.position, light.position);
    setVec3(at.intensities, light.intensities);
    glUniform1f(at.attenuation, light.attenuation);
    glUniform1f(at.ambientCoefficient, light.ambientCoefficient);
}

void bindTextureUnit(GLint sampler, TextureUnit unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(sampler, unit);
}

void drawElements(const MeshBuffers& asset) {
    glDrawElements(asset.primitiveMode, asset.indexCount, GL_UNSIGNED_INT, nullptr);
}

// A level in tiles draws the runs of the tiles seen from `eye` (world space); `nearReach` is
// how far the pass's near plane reaches from its eye.
void drawSeenFrom(const MeshBuffers& asset, const glm::mat4& transform, glm::vec3 eye,
                  float nearReach, LevelTiles::Side side) {
    if (!asset.tiles) {
        drawElements(asset);
        return;
    }
    const glm::vec3 eyeInModel = glm::inverse(transform) * glm::vec4(eye, 1.0f);
    for (const LevelTiles::Range& range :
         asset.tiles->rangesSeenFrom(eyeInModel, nearReach, side)) {
        glDrawElements(
            asset.primitiveMode, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(std::uintptr_t{range.first} * sizeof(std::uint32_t)));
    }
}

void drawElementsInstanced(const MeshBuffers& asset, GLsizei count) {
    glDrawElementsInstanced(asset.primitiveMode, asset.indexCount, GL_UNSIGNED_INT, nullptr, count);
}

void uploadDynamic(GLuint buffer, GLsizeiptr bytes, const void* data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_DYNAMIC_DRAW);
}

void uploadInstanceMatrices(const ParticleBuffers& particles, std::span<const glm::mat4> matrices) {
    uploadDynamic(particles.instanceMatrixBuffer.get(),
                  static_cast<GLsizeiptr>(matrices.size_bytes()), matrices.data());
}

// Every particle carries the asset of the object that emitted it, and every emitter is a
// cube, so the first particle's draw parameters fit the cube buffers the instancing reads.
// The particle passes run only when there is a particle.
const MeshBuffers& particleAsset(const GpuAssets& gpu) {
    return gpu.meshOf(*particleSystem.particles().front().asset);
}

void finishInstancedDraw() {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A hostile shot must read as what it is, by shape and brightness as well as by colour: a
// glowing yellow streak along its flight, where the enemy that fired it is a pink cube and
// the player's own shots are small spinning copies of the player. Only the drawing changes;
// the shot's collision box and its place in the game stay as they were.
constexpr glm::vec3 kHostileShotStretch{0.55f, 0.55f, 2.6f};
constexpr float kHostileShotSize = 0.33f * 0.5f;
// Above the 0-255 scale, so even its shaded side is bright; the lit pass keeps it from white.
constexpr glm::vec3 kHostileShotColor{600.0f, 470.0f, 90.0f};

const Bullet* hostileShot(const ModelInstance& object) {
    if (object.role() != Role::Bullet || player == nullptr || object.firedBy(*player)) {
        return nullptr;
    }
    return static_cast<const Bullet*>(&object);
}

glm::mat4 drawnTransform(const ModelInstance& object) {
    const Bullet* shot = hostileShot(object);
    if (shot == nullptr) {
        return object.transform;
    }
    return glm::scale(
        glm::translate(glm::mat4(1.0f), shot->position) * headingRotation(shot->yaw, shot->pitch),
        kHostileShotStretch * kHostileShotSize);
}

glm::vec3 drawnColor(const ModelInstance& object) {
    return hostileShot(object) != nullptr ? kHostileShotColor : object.material->color;
}

}  // namespace

void drawDepth(const GpuAssets& gpu, const FrameView& view, const ModelInstance& object) {
    const MeshBuffers& asset = gpu.meshOf(*object.asset);
    const MeshBuffers& programs = gpu.programsOf(*object.asset);
    glUseProgram(programs.depthProgram.handle());
    glBindVertexArray(asset.depthVao.get());
    const glm::mat4 transform = drawnTransform(object);
    setMat4(programs.depthUniforms.depthMvp, view.lightViewProjection * transform);
    drawSeenFrom(asset, transform, view.light.position, view.lightNearReach, LevelTiles::Side::far);
}

void drawLit(const GpuAssets& gpu, const FrameView& view, const ModelInstance& object) {
    const MeshBuffers& asset = gpu.meshOf(*object.asset);
    const MeshBuffers& programs = gpu.programsOf(*object.asset);
    const Material& material = *object.material;
    const LitUniforms& at = programs.litUniforms;
    const glm::mat4 transform = drawnTransform(object);
    const glm::mat4 depthBias = view.shadowBias * (view.lightViewProjection * transform);
    const glm::mat4 texGenMatrix = view.aimProjector * transform;

    glUseProgram(programs.program.handle());
    glBindVertexArray(asset.vao.get());
    glUniform1i(at.useCelShade, view.useCelShade);
    setMat4(at.camera, view.camera);
    setVec3(at.cameraPosition, view.eye);
    setMat4(at.model, transform);
    setMat4(at.depthBias, depthBias);
    setMat4(at.texGenMatrix, texGenMatrix);
    setLightBasics(at.light, view.light);
    setVec3(at.lightDirection, view.light.direction);
    glUniform1f(at.lightRange, view.light.range);
    setVec3(at.materialColor, drawnColor(object));
    setVec3(at.materialSpecularColor, material.specularColor);
    glUniform1f(at.materialShininess, material.shininess);
    glUniform1f(at.materialGlow, material.glow);

    bindTextureUnit(at.tex, kMaterialUnit, material.texture->handle());
    bindTextureUnit(at.shadowMap, kShadowUnit, gpu.shadowMap.depthTexture.get());
    bindTextureUnit(at.targetTex, kTargetUnit, gpu.reticle->handle());
    drawSeenFrom(asset, transform, view.eye, view.eyeNearReach, LevelTiles::Side::near);

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawContour(const GpuAssets& gpu, const FrameView& view, const ModelInstance& object) {
    const MeshBuffers& asset = gpu.meshOf(*object.asset);
    const MeshBuffers& programs = gpu.programsOf(*object.asset);
    glUseProgram(programs.contourProgram.handle());
    glBindVertexArray(asset.contourVao.get());
    setMat4(programs.contourUniforms.camera, view.camera);
    const glm::mat4 transform = drawnTransform(object);
    setMat4(programs.contourUniforms.model, transform);
    drawSeenFrom(asset, transform, view.eye, view.eyeNearReach, LevelTiles::Side::near);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawParticlesInstanced(const GpuAssets& gpu, const FrameView& view,
                            std::span<const glm::mat4> matrices,
                            std::span<const glm::vec3> colors) {
    const ParticleBuffers& particles = gpu.particles;
    uploadInstanceMatrices(particles, matrices);
    uploadDynamic(particles.instanceColorBuffer.get(), static_cast<GLsizeiptr>(colors.size_bytes()),
                  colors.data());
    const MeshBuffers& asset = particleAsset(gpu);
    glBindVertexArray(particles.vao.get());
    glUniform1i(particles.uniforms.useCelShade, view.useCelShade);
    setMat4(particles.uniforms.camera, view.camera);
    setLightBasics(particles.uniforms.light, view.light);
    drawElementsInstanced(asset, static_cast<GLsizei>(matrices.size()));
    finishInstancedDraw();
}

void drawParticleContoursInstanced(const GpuAssets& gpu, const FrameView& view,
                                   std::span<const glm::mat4> matrices) {
    const ParticleBuffers& particles = gpu.particles;
    uploadInstanceMatrices(particles, matrices);
    const MeshBuffers& asset = particleAsset(gpu);
    glBindVertexArray(particles.contourVao.get());
    setMat4(particles.contourUniforms.camera, view.camera);
    drawElementsInstanced(asset, static_cast<GLsizei>(matrices.size()));
    finishInstancedDraw();
}
