/*
 * Checks how vertex data is wired up on the GPU, by asking OpenGL for its own state rather than by
 * drawing. The tests take buffers and programs from the scene fixture's gpu, bind a vertex array,
 * and compare what each attribute reads with a table of expectations. Attributes are looked up by
 * name in the program paired with that array, so a test doesn't depend on the numbers the linker
 * gave them. One test covers the cube, level and cow with their lit, contour and depth arrays; the
 * other covers the particle arrays, which add per-instance data to the cube's mesh.
 */
#include "render/MeshBuffers.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "assets/Program.h"
#include "gl/RenderTestScene.h"
#include "gl/support/GlQuery.h"

namespace {

// How one attribute of the bound vertex array reads its buffer.
struct AttributeLayout {
    GLint enabled;
    GLint components;
    GLint stride;
    // 0 moves the attribute on with each vertex, 1 with each instance.
    GLint divisor;
    GLint buffer;
    GLint normalised;
    GLint type;
    // With a buffer attached to the attribute, GL's "pointer" is a byte offset into that buffer.
    const void* offset;
};

// The queries answer for the vertex array bound at the time, so the caller binds it first. A query
// that GL rejects writes nothing, and the zeroed layout then reads as a disabled attribute.
AttributeLayout layoutOf(GLuint location) {
    AttributeLayout layout{};
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &layout.enabled);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &layout.components);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &layout.stride);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &layout.divisor);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &layout.buffer);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &layout.normalised);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &layout.type);
    void* offset = nullptr;
    glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
    layout.offset = offset;
    return layout;
}

struct ExpectedAttribute {
    const char* name;
    GLint components;
    // As it was given to GL: 0 means tightly packed, so three floats still step 12 bytes, but the
    // query returns 0.
    GLint stride;
    GLuint buffer;
};

// Beyond the table, every attribute listed must be plain floats, read per vertex from the first
// byte of its buffer.
void expectVertexArray(GLuint vao, const Program& program, GLuint indexBuffer,
                       const std::vector<ExpectedAttribute>& attributes) {
    glBindVertexArray(vao);
    // The index buffer binding belongs to the vertex array, so it is read while that array is
    // bound.
    EXPECT_EQ(glName(GL_ELEMENT_ARRAY_BUFFER_BINDING), indexBuffer);
    for (const ExpectedAttribute& expected : attributes) {
        SCOPED_TRACE(expected.name);
        const AttributeLayout layout = layoutOf(program.attributeLocation(expected.name));
        EXPECT_EQ(layout.enabled, GL_TRUE);
        EXPECT_EQ(layout.components, expected.components);
        EXPECT_EQ(layout.stride, expected.stride);
        EXPECT_EQ(layout.divisor, 0);
        EXPECT_EQ(static_cast<GLuint>(layout.buffer), expected.buffer);
        EXPECT_EQ(layout.type, GL_FLOAT);
        EXPECT_EQ(layout.normalised, GL_FALSE);
        EXPECT_EQ(layout.offset, nullptr);
    }
    glBindVertexArray(0);
}

// The model matrix of an instance takes four locations, one column each, 16 bytes apart.
void expectInstanceMatrix(GLuint vao, const Program& program, GLuint matrixBuffer) {
    glBindVertexArray(vao);
    // A mat4 attribute reports the location of its first column; the other three follow it in
    // order.
    const auto location = static_cast<GLuint>(program.attributeLocation("model"));
    for (GLuint column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        const AttributeLayout layout = layoutOf(location + column);
        EXPECT_EQ(layout.enabled, GL_TRUE);
        EXPECT_EQ(layout.components, 4);
        // A whole matrix: 4 columns of 4 floats, 4 * 4 * 4 = 64 bytes to the next instance.
        EXPECT_EQ(layout.stride, 64);
        EXPECT_EQ(layout.divisor, 1);
        EXPECT_EQ(static_cast<GLuint>(layout.buffer), matrixBuffer);
        // Column 3, for example, starts at byte 48.
        EXPECT_EQ(layout.offset, reinterpret_cast<const void*>(std::uintptr_t{16} * column));
    }
    glBindVertexArray(0);
}

class RenderBuffersTest : public RenderSceneTest {};

struct AssetCase {
    const char* name;
    const MeshBuffers* asset;
    std::string_view mesh;
};

TEST_F(RenderBuffersTest, EachAssetHasStaticBuffersOfItsMeshAndThreeVertexArraysOverThem) {
    const AssetCase cases[] = {
        {"cube", &gpu->cube, kCubeModel},
        {"level", &gpu->level, kLevelModel},
        {"cow", &gpu->cow, kCowModel},
    };
    for (const AssetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshBuffers& asset = *c.asset;
        const MeshData& mesh = meshNamed(c.mesh);
        const GLuint vertices = asset.vertexBuffer.get();
        const GLuint normals = asset.normalBuffer.get();
        const GLuint texCoords = asset.texCoordBuffer.get();
        const GLuint indices = asset.indexBuffer.get();
        EXPECT_EQ(asset.primitiveMode, static_cast<unsigned>(GL_TRIANGLES));
        EXPECT_EQ(asset.indexCount, static_cast<int>(mesh.indexCount));
        // Three floats of 4 bytes per vertex.
        EXPECT_EQ(bufferSize(vertices), static_cast<GLint>(mesh.vertexCount * 12));
        EXPECT_EQ(bufferSize(normals), static_cast<GLint>(mesh.vertexCount * 12));
        EXPECT_EQ(bufferSize(texCoords), static_cast<GLint>(mesh.vertexCount * 12));
        // The comparison is bit for bit, as an upload must not change the values; the length is in
        // bytes, 4 to a float.
        const std::vector<float> positions = bufferContent<float>(vertices);
        EXPECT_EQ(std::memcmp(positions.data(), mesh.positions, positions.size() * 4), 0);

        // Binding the vertex array brings its index buffer along, so GL_ELEMENT_ARRAY_BUFFER can
        // be queried without binding the buffer itself.
        glBindVertexArray(asset.vao.get());
        GLint indexBytes = 0;
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
        GLint usage = 0;
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
        glBindVertexArray(0);
        // Indices are 4 bytes wide.
        EXPECT_EQ(indexBytes, static_cast<GLint>(mesh.indexCount * 4));
        EXPECT_EQ(usage, GL_STATIC_DRAW);

        // The lit array reads u and v of the three stored texture coordinates.
        expectVertexArray(asset.vao.get(), asset.program, indices,
                          {{"vert", 3, 0, vertices},
                           {"vertNormal", 3, 0, normals},
                           {"vertTexCoord", 2, 12, texCoords}});
        // The outline needs positions and normals, with no texture coordinates.
        expectVertexArray(asset.contourVao.get(), asset.contourProgram, indices,
                          {{"vert", 3, 0, vertices}, {"vertNormal", 3, 0, normals}});
        // The depth pass needs positions alone.
        expectVertexArray(asset.depthVao.get(), asset.depthProgram, indices,
                          {{"vert", 3, 0, vertices}});
    }
    // Programs are never shared between assets.
    EXPECT_NE(gpu->cube.program.handle(), gpu->level.program.handle());
    EXPECT_NE(gpu->level.contourProgram.handle(), gpu->cow.contourProgram.handle());
    EXPECT_NE(gpu->cube.depthProgram.handle(), gpu->cow.depthProgram.handle());
}

// Particles own no mesh: both their arrays must point at the cube's own vertex, normal and index
// buffers, and share one matrix buffer.
TEST_F(RenderBuffersTest, InstancingArraysReadTheCubeAndOneMatrixAndColourPerInstance) {
    const MeshBuffers& cube = gpu->cube;
    const ParticleBuffers& particles = gpu->particles;
    const GLuint matrices = particles.instanceMatrixBuffer.get();
    const std::vector<ExpectedAttribute> cubeMesh = {{"vert", 3, 0, cube.vertexBuffer.get()},
                                                     {"vertNormal", 3, 0, cube.normalBuffer.get()}};
    expectVertexArray(particles.vao.get(), particles.program, cube.indexBuffer.get(), cubeMesh);
    expectVertexArray(particles.contourVao.get(), particles.contourProgram, cube.indexBuffer.get(),
                      cubeMesh);
    expectInstanceMatrix(particles.vao.get(), particles.program, matrices);
    expectInstanceMatrix(particles.contourVao.get(), particles.contourProgram, matrices);

    glBindVertexArray(particles.vao.get());
    // Read while the array is still bound; the checks below work on this copy.
    const AttributeLayout color =
        layoutOf(static_cast<GLuint>(particles.program.attributeLocation("materialColor")));
    glBindVertexArray(0);
    EXPECT_EQ(color.enabled, GL_TRUE);
    EXPECT_EQ(color.components, 3);
    // One colour is three floats, 12 bytes, and a divisor of 1 gives each particle its own.
    EXPECT_EQ(color.stride, 12);
    EXPECT_EQ(color.divisor, 1);
    EXPECT_EQ(static_cast<GLuint>(color.buffer), particles.instanceColorBuffer.get());
}

}  // namespace
