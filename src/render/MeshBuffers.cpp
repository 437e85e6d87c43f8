#include "render/MeshBuffers.h"

#include <cstdint>
#include <vector>

#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "assets/Program.h"
#include "render/ProgramSet.h"

GLuint instancingVao = 0;
GLuint instancedContourVao = 0;
GLuint instanceMatrixBuffer = 0;
GLuint instanceColorBuffer = 0;

namespace {

constexpr GLsizei kVec3Bytes = 3 * sizeof(float);
constexpr GLsizei kMatrixBytes = 16 * sizeof(float);
constexpr GLsizei kColumnBytes = 4 * sizeof(float);

// Start-up imports each model right before its setup, and the import refuses a file
// without a mesh, so the entry is there.
const MeshData& importedMesh(std::size_t index) {
    return *loadedMeshes.at(index);
}

GLuint makeStaticBuffer(GLenum target, GLsizeiptr bytes, const void* data) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
    return name;
}

// Float attribute, not normalised, offset 0, from the buffer bound to GL_ARRAY_BUFFER.
void setupAttribute(const Program& program, const char* name, GLint components, GLsizei stride) {
    const GLint location = program.attributeLocation(name);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, nullptr);
}

// A mat4 attribute takes its own location and the three after it, one column each,
// advancing once per instance.
void setupInstanceMatrix(const Program& program) {
    const GLint location = program.attributeLocation("model");
    for (GLint column = 0; column < 4; ++column) {
        const auto offset = static_cast<std::uintptr_t>(column * kColumnBytes);
        glEnableVertexAttribArray(location + column);
        glVertexAttribPointer(location + column, 4, GL_FLOAT, GL_FALSE, kMatrixBytes,
                              reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(location + column, 1);
    }
}

void unbindAll() {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

GLuint makeBoundVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    glBindVertexArray(name);
    return name;
}

void setDrawParameters(ModelGpuData& asset, const MeshData& mesh) {
    asset.primitiveMode = GL_TRIANGLES;
    asset.firstIndex = 0;
    asset.indexCount = static_cast<int>(mesh.indexCount);
}

// Positions and normals both go to the shaders as (vert, vertNormal); every vertex array of
// the cube and the instancing ones share the asset's buffers this way.
void bindMeshAttributes(const ModelGpuData& asset, const Program& program) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, asset.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, asset.vertexBuffer);
    setupAttribute(program, "vert", 3, 0);
    glBindBuffer(GL_ARRAY_BUFFER, asset.normalBuffer);
    setupAttribute(program, "vertNormal", 3, 0);
}

void setupLitVao(ModelGpuData& asset, const MeshData& mesh) {
    const Program& program = *asset.program;
    const auto vec3Bytes = static_cast<GLsizeiptr>(mesh.vertexCount) * kVec3Bytes;
    asset.vao = makeBoundVertexArray();
    asset.indexBuffer = makeStaticBuffer(
        GL_ELEMENT_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data());
    asset.vertexBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, vec3Bytes, mesh.positions);
    setupAttribute(program, "vert", 3, 0);
    asset.normalBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, vec3Bytes, mesh.normals);
    setupAttribute(program, "vertNormal", 3, 0);
    // A mesh without texture coordinates samples texel (0, 0) rather than undefined memory.
    const std::vector<float> noTexCoords(mesh.texCoords ? 0 : mesh.vertexCount * 3, 0.0f);
    asset.texCoordBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, vec3Bytes,
                                            mesh.texCoords ? mesh.texCoords : noTexCoords.data());
    // The import keeps three coordinates per vertex; the shaders read only u and v.
    setupAttribute(program, "vertTexCoord", 2, kVec3Bytes);
    unbindAll();
}

void setupContourVao(ModelGpuData& asset) {
    asset.contourVao = makeBoundVertexArray();
    bindMeshAttributes(asset, *asset.contourProgram);
    unbindAll();
}

void setupDepthVao(ModelGpuData& asset) {
    asset.depthVao = makeBoundVertexArray();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, asset.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, asset.vertexBuffer);
    setupAttribute(*asset.depthProgram, "vert", 3, 0);
    unbindAll();
}

void setupInstancingVao() {
    instancingVao = makeBoundVertexArray();
    bindMeshAttributes(cubeAsset, *instancingProgram);
    glGenBuffers(1, &instanceMatrixBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceMatrixBuffer);
    setupInstanceMatrix(*instancingProgram);
    glGenBuffers(1, &instanceColorBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceColorBuffer);
    setupAttribute(*instancingProgram, "materialColor", 3, kVec3Bytes);
    glVertexAttribDivisor(instancingProgram->attributeLocation("materialColor"), 1);
    unbindAll();
}

void setupInstancedContourVao() {
    instancedContourVao = makeBoundVertexArray();
    bindMeshAttributes(cubeAsset, *instancedContourProgram);
    glBindBuffer(GL_ARRAY_BUFFER, instanceMatrixBuffer);
    setupInstanceMatrix(*instancedContourProgram);
    unbindAll();
}

void setupSceneAsset(ModelGpuData& asset, std::size_t meshIndex) {
    const MeshData& mesh = importedMesh(meshIndex);
    asset.program = buildLitProgram();
    asset.contourProgram = buildContourProgram();
    setDrawParameters(asset, mesh);
    setupLitVao(asset, mesh);
    setupContourVao(asset);
    asset.depthProgram = buildDepthProgram();
    setupDepthVao(asset);
}

}  // namespace

void setupCubeAsset() {
    const MeshData& mesh = importedMesh(kCubeMesh);
    setDrawParameters(cubeAsset, mesh);
    cubeAsset.program = buildLitProgram();
    setupLitVao(cubeAsset, mesh);
    cubeAsset.contourProgram = buildContourProgram();
    setupContourVao(cubeAsset);
    instancingProgram = buildInstancingProgram();
    setupInstancingVao();
    instancedContourProgram = buildInstancedContourProgram();
    setupInstancedContourVao();
    cubeAsset.depthProgram = buildDepthProgram();
    setupDepthVao(cubeAsset);
}

void setupWorldAsset() {
    setupSceneAsset(worldAsset, kWorldMesh);
}

void setupCowAsset() {
    setupSceneAsset(cowAsset, kCowMesh);
}
