#include "render/ObjectDrawing.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "assets/Material.h"
#include "assets/Program.h"
#include "assets/Texture2.h"
#include "game/ModelInstance.h"
#include "particles/ParticleSystem.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"
#include "render/GpuAssets.h"
#include "render/Light.h"

// The instance buffers are filled straight from these arrays.
static_assert(sizeof(glm::mat4) == 16 * sizeof(float));
static_assert(sizeof(glm::vec3) == 3 * sizeof(float));

namespace {

enum TextureUnit : GLint { kMaterialUnit = 0, kShadowUnit = 1, kTargetUnit = 2 };

void setInt(const Program& program, const char* name, GLint value) {
    glUniform1i(program.uniformLocation(name), value);
}

void setFloat(const Program& program, const char* name, float value) {
    glUniform1f(program.uniformLocation(name), value);
}

void setVec3(const Program& program, const char* name, const glm::vec3& value) {
    glUniform3fv(program.uniformLocation(name), 1, glm::value_ptr(value));
}

void setMat4(const Program& program, const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(program.uniformLocation(name), 1, GL_FALSE, glm::value_ptr(value));
}

// The part of the light that both the lit objects and the particles receive.
void setLightBasics(const Program& program) {
    setVec3(program, "light.position", light.position);
    setVec3(program, "light.intensities", light.intensities);
    setFloat(program, "light.attenuation", light.attenuation);
    setFloat(program, "light.ambientCoefficient", light.ambientCoefficient);
}

void bindTextureUnit(const Program& program, const char* sampler, TextureUnit unit,
                     GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    setInt(program, sampler, unit);
}

void drawElements(const MeshBuffers& asset) {
    glDrawElements(asset.primitiveMode, asset.indexCount, GL_UNSIGNED_INT, nullptr);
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

}  // namespace

void drawDepth(const GpuAssets& gpu, const ModelInstance& object) {
    const MeshBuffers& asset = gpu.meshOf(*object.asset);
    const Program& program = asset.depthProgram;
    glUseProgram(program.handle());
    glBindVertexArray(asset.depthVao.get());
    setMat4(program, "depthMVP", depthMvpOf(object));
    drawElements(asset);
}

void drawLit(const GpuAssets& gpu, int useCelShade, const ModelInstance& object) {
    const MeshBuffers& asset = gpu.meshOf(*object.asset);
    const Material& material = *object.material;
    const Program& program = asset.program;
    const glm::mat4 depthBias = biasMatrix * depthMvpOf(object);
    const glm::mat4 texGenMatrix = aimProjector() * object.transform;

    glUseProgram(program.handle());
    glBindVertexArray(asset.vao.get());
    setInt(program, "UseCelShade", useCelShade);
    setMat4(program, "camera", cameraMatrix());
    setVec3(program, "cameraPosition", eyePosition());
    setMat4(program, "model", object.transform);
    setMat4(program, "depthBias", depthBias);
    setMat4(program, "texGenMatrix", texGenMatrix);
    setLightBasics(program);
    setVec3(program, "light.direction", light.direction);
    setFloat(program, "light.range", light.range);
    setVec3(program, "material.color", material.color);
    setVec3(program, "material.specularColor", material.specularColor);
    setFloat(program, "material.shininess", material.shininess);

    bindTextureUnit(program, "tex", kMaterialUnit, material.texture->handle());
    bindTextureUnit(program, "shadowMap", kShadowUnit, gpu.shadowMap.depthTexture.get());
    bindTextureUnit(program, "targetTex", kTargetUnit, gpu.reticle->handle());
    drawElements(asset);

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawContour(const GpuAssets& gpu, const ModelInstance& object) {
    const MeshBuffers& asset = gpu.meshOf(*object.asset);
    const Program& program = asset.contourProgram;
    glUseProgram(program.handle());
    glBindVertexArray(asset.contourVao.get());
    setMat4(program, "camera", cameraMatrix());
    setMat4(program, "model", object.transform);
    drawElements(asset);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawParticlesInstanced(const GpuAssets& gpu, int useCelShade,
                            std::span<const glm::mat4> matrices,
                            std::span<const glm::vec3> colors) {
    const ParticleBuffers& particles = gpu.particles;
    uploadInstanceMatrices(particles, matrices);
    uploadDynamic(particles.instanceColorBuffer.get(), static_cast<GLsizeiptr>(colors.size_bytes()),
                  colors.data());
    const MeshBuffers& asset = particleAsset(gpu);
    glBindVertexArray(particles.vao.get());
    const Program& program = particles.program;
    setInt(program, "UseCelShade", useCelShade);
    setMat4(program, "camera", cameraMatrix());
    setLightBasics(program);
    drawElementsInstanced(asset, static_cast<GLsizei>(matrices.size()));
    finishInstancedDraw();
}

void drawParticleContoursInstanced(const GpuAssets& gpu, std::span<const glm::mat4> matrices) {
    const ParticleBuffers& particles = gpu.particles;
    uploadInstanceMatrices(particles, matrices);
    const MeshBuffers& asset = particleAsset(gpu);
    glBindVertexArray(particles.contourVao.get());
    setMat4(particles.contourProgram, "camera", cameraMatrix());
    drawElementsInstanced(asset, static_cast<GLsizei>(matrices.size()));
    finishInstancedDraw();
}
