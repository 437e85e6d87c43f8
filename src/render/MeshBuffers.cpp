/*
 * Turns imported meshes into static OpenGL buffers and records, in one vertex array per shader
 * program, how that program reads them. The lit setup creates the index, position, normal and
 * texture coordinate buffers; the contour, depth and particle setups only point new vertex arrays
 * at them, so the lit one has to run first. A program must be built before its vertex array,
 * because attribute locations are looked up in it. Cutting a level into tiles comes earlier still,
 * as it decides the order of the indices uploaded.
 */
#include "render/MeshBuffers.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "render/ProgramSet.h"

namespace {

constexpr GLsizei kVec3Bytes = 3 * sizeof(float);
constexpr GLsizei kMatrixBytes = 16 * sizeof(float);
constexpr GLsizei kColumnBytes = 4 * sizeof(float);

// Leaves the new buffer bound to `target`: setupAttribute, called right after, reads from that
// binding, and an index buffer attaches itself to the bound vertex array.
BufferName makeStaticBuffer(GLenum target, GLsizeiptr bytes, const void* data) {
    BufferName buffer = BufferName::make();
    glBindBuffer(target, buffer.get());
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
    return buffer;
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
        // Columns start at bytes 0, 16, 32 and 48 of a 64-byte matrix, which is also the stride
        // from one instance to the next.
        const auto offset = static_cast<std::uintptr_t>(column * kColumnBytes);
        glEnableVertexAttribArray(location + column);
        glVertexAttribPointer(location + column, 4, GL_FLOAT, GL_FALSE, kMatrixBytes,
                              reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(location + column, 1);
    }
}

// The vertex array goes first. The index buffer binding is part of its state, so binding 0 there
// while it was still bound would detach its indices.
void unbindAll() {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

VertexArrayName makeBoundVertexArray() {
    VertexArrayName vertexArray = VertexArrayName::make();
    glBindVertexArray(vertexArray.get());
    return vertexArray;
}

// The count covers the whole mesh and serves draws that are not split into tile runs.
void setDrawParameters(MeshBuffers& asset, const MeshData& mesh) {
    asset.primitiveMode = GL_TRIANGLES;
    asset.indexCount = static_cast<GLsizei>(mesh.indexCount);
}

// Positions and normals both go to the shaders as (vert, vertNormal); every vertex array of
// the cube and the instancing ones share the asset's buffers this way.
void bindMeshAttributes(const MeshBuffers& asset, const Program& program) {
    // The vertex array remembers this index binding, but not the GL_ARRAY_BUFFER one; each
    // attribute keeps the buffer that was bound when its pointer was set. Hence the rebinding
    // between positions and normals.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, asset.indexBuffer.get());
    glBindBuffer(GL_ARRAY_BUFFER, asset.vertexBuffer.get());
    setupAttribute(program, "vert", 3, 0);
    glBindBuffer(GL_ARRAY_BUFFER, asset.normalBuffer.get());
    setupAttribute(program, "vertNormal", 3, 0);
}

void setupLitVao(MeshBuffers& asset, const MeshData& mesh, const Program& program) {
    // Widened before multiplying, so the byte count is not worked out in 32 bits. 24 vertices give
    // 24 * 12 = 288 bytes.
    const auto vec3Bytes = static_cast<GLsizeiptr>(mesh.vertexCount) * kVec3Bytes;
    // Tile runs are offsets into the regrouped indices, so a tiled level must upload that order
    // and not the mesh's own.
    const std::vector<std::uint32_t>& indices = asset.tiles ? asset.tiles->indices() : mesh.indices;
    asset.vao = makeBoundVertexArray();
    asset.indexBuffer = makeStaticBuffer(
        GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
        indices.data());
    asset.vertexBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, vec3Bytes, mesh.positions);
    setupAttribute(program, "vert", 3, 0);
    asset.normalBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, vec3Bytes, mesh.normals);
    setupAttribute(program, "vertNormal", 3, 0);
    // A mesh without texture coordinates samples texel (0, 0) rather than undefined memory.
    const std::vector<float> noTexCoords(mesh.texCoords ? 0 : mesh.vertexCount * 3, 0.0f);
    // glBufferData copies during the call, so the local zeros may go out of scope afterwards.
    asset.texCoordBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, vec3Bytes,
                                            mesh.texCoords ? mesh.texCoords : noTexCoords.data());
    // The import keeps three coordinates per vertex; the shaders read only u and v.
    setupAttribute(program, "vertTexCoord", 2, kVec3Bytes);
    unbindAll();
}

void setupLitVao(MeshBuffers& asset, const MeshData& mesh) {
    setupLitVao(asset, mesh, asset.program);
}

void setupContourVao(MeshBuffers& asset, const Program& program) {
    asset.contourVao = makeBoundVertexArray();
    bindMeshAttributes(asset, program);
    unbindAll();
}

void setupContourVao(MeshBuffers& asset) {
    setupContourVao(asset, asset.contourProgram);
}

// Depth needs positions alone. It shares the lit pass's index buffer, so the same tile runs fit
// here too.
void setupDepthVao(MeshBuffers& asset, const Program& program) {
    asset.depthVao = makeBoundVertexArray();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, asset.indexBuffer.get());
    glBindBuffer(GL_ARRAY_BUFFER, asset.vertexBuffer.get());
    setupAttribute(program, "vert", 3, 0);
    unbindAll();
}

void setupDepthVao(MeshBuffers& asset) {
    setupDepthVao(asset, asset.depthProgram);
}

// The two instance buffers have no storage yet. The attributes refer to the buffer objects, so
// later uploads into the same names need no change to this vertex array.
void setupInstancingVao(ParticleBuffers& particles, const MeshBuffers& cube) {
    const Program& program = particles.program;
    particles.vao = makeBoundVertexArray();
    bindMeshAttributes(cube, program);
    particles.instanceMatrixBuffer = BufferName::make();
    glBindBuffer(GL_ARRAY_BUFFER, particles.instanceMatrixBuffer.get());
    setupInstanceMatrix(program);
    particles.instanceColorBuffer = BufferName::make();
    glBindBuffer(GL_ARRAY_BUFFER, particles.instanceColorBuffer.get());
    setupAttribute(program, "materialColor", 3, kVec3Bytes);
    // Without a divisor of 1 the colour would advance with every vertex instead of once per
    // particle.
    glVertexAttribDivisor(program.attributeLocation("materialColor"), 1);
    unbindAll();
}

// Reuses the matrix buffer that setupInstancingVao makes, so it has to come after it. Contours
// take no colour per instance.
void setupInstancedContourVao(ParticleBuffers& particles, const MeshBuffers& cube) {
    particles.contourVao = makeBoundVertexArray();
    bindMeshAttributes(cube, particles.contourProgram);
    glBindBuffer(GL_ARRAY_BUFFER, particles.instanceMatrixBuffer.get());
    setupInstanceMatrix(particles.contourProgram);
    unbindAll();
}

// Each program's uniforms are looked up as soon as it is linked, before the next file is read.
void buildLit(MeshBuffers& asset) {
    asset.program = buildLitProgram();
    asset.litUniforms = litUniformsOf(asset.program);
}

void buildContour(MeshBuffers& asset) {
    asset.contourProgram = buildContourProgram();
    asset.contourUniforms = contourUniformsOf(asset.contourProgram);
}

void buildDepth(MeshBuffers& asset) {
    asset.depthProgram = buildDepthProgram();
    asset.depthUniforms = depthUniformsOf(asset.depthProgram);
}

// Cuts the level into tiles, or leaves it whole, before its index buffer is made.
void cutIntoTiles(MeshBuffers& level, const MeshData& mesh, float tileSize) {
    // Clears an earlier cut first: with a `tileSize` of 0, a reloaded level would otherwise keep
    // runs that belong to the previous mesh.
    level.tiles.reset();
    if (tileSize > 0.0f) {
        level.tiles.emplace(std::span(mesh.positions, std::size_t{mesh.vertexCount} * 3),
                            mesh.indices, tileSize);
    }
}

// With the default `tileSize` of 0 the model stays whole and is drawn with a single call.
void setupSceneAsset(MeshBuffers& asset, std::string_view name, float tileSize = 0.0f) {
    const MeshData& mesh = meshNamed(name);
    cutIntoTiles(asset, mesh, tileSize);
    buildLit(asset);
    buildContour(asset);
    setDrawParameters(asset, mesh);
    setupLitVao(asset, mesh);
    setupContourVao(asset);
    buildDepth(asset);
    setupDepthVao(asset);
}

}  // namespace

// Instancing is set up after the cube's lit vertex array, whose buffers it binds.
void setupCubeAsset(MeshBuffers& cube, ParticleBuffers& particles) {
    const MeshData& mesh = meshNamed(kCubeModel);
    setDrawParameters(cube, mesh);
    buildLit(cube);
    setupLitVao(cube, mesh);
    buildContour(cube);
    setupContourVao(cube);
    particles.program = buildInstancingProgram();
    particles.uniforms = instancingUniformsOf(particles.program);
    setupInstancingVao(particles, cube);
    particles.contourProgram = buildInstancedContourProgram();
    particles.contourUniforms = instancedContourUniformsOf(particles.contourProgram);
    setupInstancedContourVao(particles, cube);
    buildDepth(cube);
    setupDepthVao(cube);
}

void setupWorldAsset(MeshBuffers& level, float tileSize) {
    setupSceneAsset(level, kLevelModel, tileSize);
}

// The lit setup replaces the buffers, so the contour and depth vertex arrays must be remade as
// well; the old ones still refer to the previous level's buffers.
void reloadWorldAsset(MeshBuffers& level, float tileSize) {
    const MeshData& mesh = meshNamed(kLevelModel);
    cutIntoTiles(level, mesh, tileSize);
    setDrawParameters(level, mesh);
    setupLitVao(level, mesh);
    setupContourVao(level);
    setupDepthVao(level);
}

void setupCowAsset(MeshBuffers& cow) {
    setupSceneAsset(cow, kCowModel);
}

// Needs the cube's programs already built, since the attribute locations come from them. The
// buffers are the asset's own.
void setupCubeDrawnAsset(const MeshBuffers& cube, MeshBuffers& asset, std::string_view name) {
    const MeshData& mesh = meshNamed(name);
    setDrawParameters(asset, mesh);
    setupLitVao(asset, mesh, cube.program);
    setupContourVao(asset, cube.contourProgram);
    setupDepthVao(asset, cube.depthProgram);
}
