/*
 * Reads back through GL queries what start-up and rendered frames put on the GPU, and compares it
 * with the meshes, settings and particles it came from. The vertex array checks go through
 * layoutOf, which sees only the array bound at that moment, so its callers bind the array first
 * and unbind it afterwards. One fixture covers the shadow map, the asset buffers, the instancing
 * arrays and the debug quad; the other adds particles and checks the per-instance uploads. The GPU
 * objects are shared by a whole suite, whereas settings and particles are set up again before each
 * test.
 */
#include <cstring>
#include <vector>

#include <gmock/gmock.h>

#include "app/Startup.h"
#include "assets/Program.h"
#include "gl/RenderTestScene.h"
#include "gl/support/GlQuery.h"
#include "render/FrameView.h"
#include "render/ObjectDrawing.h"
#include "render/ShadowDebugView.h"
#include "render/ShadowMap.h"

namespace {

// How one attribute of the bound vertex array reads its buffer.
struct AttributeLayout {
    // The fields are GLint because glGetVertexAttribiv writes integers, even for flags and buffer
    // names; the checks cast the name back to GLuint.
    GLint enabled;
    GLint components;
    GLint stride;
    GLint divisor;
    GLint buffer;
    GLint normalised;
    GLint type;
    // GL keeps this byte offset into the buffer in the form of a pointer, so nullptr means that
    // the attribute starts at byte 0.
    const void* offset;
};

// Describes the attribute in whichever vertex array is bound, so the caller must bind the right
// one first. The layout starts zeroed: a query that GL rejects, say for a location out of range,
// writes nothing, and the zero left in `enabled` then fails the check against GL_TRUE.
AttributeLayout layoutOf(GLuint location) {
    AttributeLayout layout{};
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &layout.enabled);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &layout.components);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &layout.stride);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &layout.divisor);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &layout.buffer);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &layout.normalised);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &layout.type);
    // The query wants a void**, which the const void* member cannot supply, hence the detour
    // through a local.
    void* offset = nullptr;
    glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
    layout.offset = offset;
    return layout;
}

// Holds only what varies between mesh attributes. What they have in common (enabled, per vertex,
// unnormalised floats from offset 0) is fixed in expectVertexArray.
struct ExpectedAttribute {
    const char* name;
    GLint components;
    // The stride as it was given to GL: tightly packed data reports 0, not the 12 bytes that three
    // floats take.
    GLint stride;
    GLuint buffer;
};

// Looks up each location by name in the program that draws with the array, so the check holds
// whatever locations the linker chose. Attributes outside the list are not looked at, which lets
// the instancing arrays be checked for their mesh part alone.
void expectVertexArray(GLuint vao, const Program& program, GLuint indexBuffer,
                       const std::vector<ExpectedAttribute>& attributes) {
    glBindVertexArray(vao);
    // The element buffer binding is part of the vertex array's state, so this reads the index
    // buffer that the array itself remembers.
    EXPECT_EQ(glName(GL_ELEMENT_ARRAY_BUFFER_BINDING), indexBuffer);
    for (const ExpectedAttribute& expected : attributes) {
        SCOPED_TRACE(expected.name);
        const AttributeLayout layout = layoutOf(program.attributeLocation(expected.name));
        EXPECT_EQ(layout.enabled, GL_TRUE);
        EXPECT_EQ(layout.components, expected.components);
        EXPECT_EQ(layout.stride, expected.stride);
        // Divisor 0 advances the attribute with each vertex; instance data uses 1 instead.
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
    // GL gives a matrix attribute consecutive locations, starting with the one its name returns,
    // so adding the column number reaches the others.
    const auto location = static_cast<GLuint>(program.attributeLocation("model"));
    for (GLuint column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        const AttributeLayout layout = layoutOf(location + column);
        EXPECT_EQ(layout.enabled, GL_TRUE);
        EXPECT_EQ(layout.components, 4);
        // A matrix is 16 floats of 4 bytes, so the same column of the next instance lies 64 bytes
        // further on.
        EXPECT_EQ(layout.stride, 64);
        // With divisor 1 the matrix advances once per instance, and all vertices of one cube share
        // it.
        EXPECT_EQ(layout.divisor, 1);
        EXPECT_EQ(static_cast<GLuint>(layout.buffer), matrixBuffer);
        // Column 2, for instance, has to start at byte 32. The number is cast because GL reports
        // offsets as pointers.
        EXPECT_EQ(layout.offset, reinterpret_cast<const void*>(std::uintptr_t{16} * column));
    }
    glBindVertexArray(0);
}

// Adds nothing to the scene, but its name gives these tests a suite, and so a start-up, of their
// own.
class RenderBuffersTest : public RenderSceneTest {};

TEST_F(RenderBuffersTest, ShadowMapIsACompleteDepthOnlyFramebufferThatCompares) {
    const ShadowMap& map = gpu->shadowMap;
    glBindTexture(GL_TEXTURE_2D, map.depthTexture.get());
    GLint width = 0;
    GLint height = 0;
    GLint depthBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH_SIZE, &depthBits);
    EXPECT_EQ(width, settings.shadowMapSize);
    EXPECT_EQ(height, settings.shadowMapSize);
    // Any precision passes; what counts is that the image stores depth at all.
    EXPECT_GT(depthBits, 0);

    // With the compare mode on, a lookup through a shadow sampler gives the outcome of reference
    // <= stored depth instead of the depth itself.
    const struct {
        GLenum parameter;
        GLint value;
    } parameters[] = {
        {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
        {GL_TEXTURE_MIN_FILTER, GL_LINEAR},
        {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER},
        {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER},
        {GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL},
        {GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE},
    };
    for (const auto& p : parameters) {
        EXPECT_EQ(textureParameter(p.parameter), p.value) << std::hex << p.parameter;
    }
    // A lookup outside the map reads this border as depth 1.0. A reference of 0.7 then gives 0.7
    // <= 1.0, so the comparison passes beyond the edge of the map.
    GLfloat border[4] = {};
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    EXPECT_THAT(border, ::testing::ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer.get());
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(static_cast<GLuint>(attached), map.depthTexture.get());
    // Draw and read buffers belong to the bound framebuffer, so they are queried before the window
    // is bound again. Both are none because there is no colour image to write or read; naming a
    // missing one can make the framebuffer incomplete.
    EXPECT_EQ(glInteger(GL_DRAW_BUFFER), GL_NONE);
    EXPECT_EQ(glInteger(GL_READ_BUFFER), GL_NONE);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// A zero size leaves the attachment without an image: start-up fails with the setting named.
TEST_F(RenderBuffersTest, ShadowMapOfSizeZeroFailsAndLeavesTheWindowBound) {
    try {
        createShadowMap(0);
        // Without this line a call that returns normally would let the test pass, since the checks
        // on the error sit in the handler.
        ADD_FAILURE() << "a shadow map of size 0 was made";
    } catch (const ShadowMapError& error) {
        EXPECT_EQ(error.size(), 0);
        EXPECT_EQ(shadowMapRefusal(error),
                  "shadowMapSize=0: the shadow map framebuffer cannot be completed\n");
    }
    // A failed creation must not leave its own framebuffer bound, or later draws would miss the
    // window.
    EXPECT_EQ(glName(GL_FRAMEBUFFER_BINDING), 0u);
    // Clears whatever error flags the attempt raised, so that a later glGetError check does not
    // report them. GL can hold several flags, and each call returns and clears one.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Pairs an asset's GPU buffers with the index in loadedMeshes of the mesh they should have been
// filled from.
struct AssetCase {
    const char* name;
    const MeshBuffers* asset;
    std::size_t mesh;
};

TEST_F(RenderBuffersTest, EachAssetHasStaticBuffersOfItsMeshAndThreeVertexArraysOverThem) {
    const AssetCase cases[] = {
        {"cube", &gpu->cube, kCubeMesh},
        {"level", &gpu->level, kWorldMesh},
        {"cow", &gpu->cow, kCowMesh},
    };
    for (const AssetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshBuffers& asset = *c.asset;
        const MeshData& mesh = *loadedMeshes[c.mesh];
        const GLuint vertices = asset.vertexBuffer.get();
        const GLuint normals = asset.normalBuffer.get();
        const GLuint texCoords = asset.texCoordBuffer.get();
        const GLuint indices = asset.indexBuffer.get();
        EXPECT_EQ(asset.primitiveMode, static_cast<unsigned>(GL_TRIANGLES));
        EXPECT_EQ(asset.indexCount, static_cast<int>(mesh.indexCount));
        // All three buffers store 3 floats of 4 bytes per vertex, so 100 vertices would take 1200
        // bytes. Texture coordinates do so too, although the lit program reads two of them; its
        // 12-byte stride steps over the third.
        EXPECT_EQ(bufferSize(vertices), static_cast<GLint>(mesh.vertexCount * 12));
        EXPECT_EQ(bufferSize(normals), static_cast<GLint>(mesh.vertexCount * 12));
        EXPECT_EQ(bufferSize(texCoords), static_cast<GLint>(mesh.vertexCount * 12));
        const std::vector<float> positions = bufferContent<float>(vertices);
        // Compared bit by bit, with no tolerance, because an upload does not change the values.
        // The size counts floats, so times 4 gives bytes.
        EXPECT_EQ(std::memcmp(positions.data(), mesh.positions, positions.size() * 4), 0);

        // Binding the array also brings in its index buffer, which the two queries below then read
        // through the element binding.
        glBindVertexArray(asset.vao.get());
        GLint indexBytes = 0;
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
        GLint usage = 0;
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
        glBindVertexArray(0);
        // Indices are 4 bytes each.
        EXPECT_EQ(indexBytes, static_cast<GLint>(mesh.indexCount * 4));
        EXPECT_EQ(usage, GL_STATIC_DRAW);

        // The lit array reads u and v of the three stored texture coordinates.
        expectVertexArray(asset.vao.get(), asset.program, indices,
                          {{"vert", 3, 0, vertices},
                           {"vertNormal", 3, 0, normals},
                           {"vertTexCoord", 2, 12, texCoords}});
        // The contour array adds normals to the positions, and the depth array needs positions
        // alone. Both point at the same buffers as the lit array, so no mesh data is stored twice.
        expectVertexArray(asset.contourVao.get(), asset.contourProgram, indices,
                          {{"vert", 3, 0, vertices}, {"vertNormal", 3, 0, normals}});
        expectVertexArray(asset.depthVao.get(), asset.depthProgram, indices,
                          {{"vert", 3, 0, vertices}});
    }
    // Programs are never shared between assets.
    EXPECT_NE(gpu->cube.program.handle(), gpu->level.program.handle());
    EXPECT_NE(gpu->level.contourProgram.handle(), gpu->cow.contourProgram.handle());
    EXPECT_NE(gpu->cube.depthProgram.handle(), gpu->cow.depthProgram.handle());
}

TEST_F(RenderBuffersTest, InstancingArraysReadTheCubeAndOneMatrixAndColourPerInstance) {
    const MeshBuffers& cube = gpu->cube;
    const ParticleBuffers& particles = gpu->particles;
    const GLuint matrices = particles.instanceMatrixBuffer.get();
    // The mesh part comes straight from the cube asset's buffers; only the matrices and colours
    // are the particles' own.
    const std::vector<ExpectedAttribute> cubeMesh = {{"vert", 3, 0, cube.vertexBuffer.get()},
                                                     {"vertNormal", 3, 0, cube.normalBuffer.get()}};
    expectVertexArray(particles.vao.get(), particles.program, cube.indexBuffer.get(), cubeMesh);
    expectVertexArray(particles.contourVao.get(), particles.contourProgram, cube.indexBuffer.get(),
                      cubeMesh);
    // Both passes read one matrix buffer, so an upload for either of them replaces what the other
    // would read.
    expectInstanceMatrix(particles.vao.get(), particles.program, matrices);
    expectInstanceMatrix(particles.contourVao.get(), particles.contourProgram, matrices);

    // The colour is checked by hand because it advances per instance, while expectVertexArray
    // demands divisor 0. Unlike the tightly packed mesh attributes, it states its stride of 12
    // bytes outright.
    glBindVertexArray(particles.vao.get());
    const AttributeLayout color =
        layoutOf(static_cast<GLuint>(particles.program.attributeLocation("materialColor")));
    glBindVertexArray(0);
    EXPECT_EQ(color.enabled, GL_TRUE);
    EXPECT_EQ(color.components, 3);
    EXPECT_EQ(color.stride, 12);
    EXPECT_EQ(color.divisor, 1);
    EXPECT_EQ(static_cast<GLuint>(color.buffer), particles.instanceColorBuffer.get());
}

// The debug quad and its vertex array exist whether or not the view is shown; only the
// program depends on the setting. Each case makes its own view, which frees its names when
// it goes; the suite's view is left alone.
TEST_F(RenderBuffersTest, DebugQuadIsMadeWithOrWithoutTheDebugProgram) {
    // Two counter-clockwise triangles over the whole normalised-device square, at depth 0.
    const std::vector<float> quad = {
        -1.0f, -1.0f, 0.0f,  //
        1.0f,  -1.0f, 0.0f,  //
        -1.0f, 1.0f,  0.0f,  //
        -1.0f, 1.0f,  0.0f,  //
        1.0f,  -1.0f, 0.0f,  //
        1.0f,  1.0f,  0.0f,
    };
    const GLuint suiteVao = gpu->debugView.vao.get();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "showShadowMap on" : "showShadowMap off");
        const ShadowDebugView view = createShadowDebugView(shown);

        EXPECT_EQ(view.program.has_value(), shown);
        // Both arrays are alive at once, so GL cannot have given them the same name; equal names
        // would mean that the suite's view had been handed back.
        EXPECT_NE(view.vao.get(), suiteVao);
        // Creation leaves the new array and its buffer bound, and the usage query below depends on
        // that buffer binding.
        EXPECT_EQ(glName(GL_VERTEX_ARRAY_BINDING), view.vao.get());
        EXPECT_EQ(glName(GL_ARRAY_BUFFER_BINDING), view.quadBuffer.get());
        GLint usage = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
        EXPECT_EQ(usage, GL_STATIC_DRAW);
        // Six vertices of 3 floats at 4 bytes each make 72 bytes.
        EXPECT_EQ(bufferSize(view.quadBuffer.get()), 72);
        EXPECT_EQ(bufferContent<float>(view.quadBuffer.get()), quad);
        glBindVertexArray(0);
    }
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// A scene with a player and particles from two sources of different colours.
class ParticleUploadTest : public RenderSceneTest {
protected:
    // The base set-up has to run first, as it resets the settings and the game that the lines
    // below build on.
    void SetUp() override {
        RenderSceneTest::SetUp();
        Player* cube = addPlayer({0.0f, 20.0f, 0.0f});
        Player* block = addBlock({3.0f, 20.0f, 6.0f});
        // Bursts of 7 and 5 give the 12 particles that the size checks count on; all of them have
        // to outlive the short update step.
        particleSystem.emitBurst(cube->burstSource(), 7, 30);
        particleSystem.emitBurst(block->burstSource(), 5, 30);
        particleSystem.update(0.02f, settings.particleTTL);
    }

    // Builds the expected buffer content afresh from the current list, keeping its order, because
    // instance i reads matrix i and colour i.
    std::vector<glm::mat4> particleMatrices() const {
        std::vector<glm::mat4> matrices;
        for (const Particle& particle : particleSystem.particles()) {
            matrices.push_back(particle.model);
        }
        return matrices;
    }

    static GLuint matrixBuffer() { return gpu->particles.instanceMatrixBuffer.get(); }
    static GLuint colorBuffer() { return gpu->particles.instanceColorBuffer.get(); }

    std::vector<glm::vec3> particleColors() const {
        std::vector<glm::vec3> colors;
        for (const Particle& particle : particleSystem.particles()) {
            colors.push_back(particle.material->color);
        }
        return colors;
    }
};

TEST_F(ParticleUploadTest, FrameUploadsOneMatrixAndOneColourPerParticleInListOrder) {
    // With contours on, the matrices are uploaded a second time within the frame; the final
    // content must be the same either way.
    for (const bool contours : {false, true}) {
        SCOPED_TRACE(contours ? "contours on" : "contours off");
        settings.drawContours = contours;
        render();
        // 12 matrices of 64 bytes make 768 bytes, and 12 colours of 12 bytes make 144.
        EXPECT_EQ(bufferSize(matrixBuffer()), 12 * 64);
        EXPECT_EQ(bufferSize(colorBuffer()), 12 * 12);
        EXPECT_EQ(bufferContent<glm::mat4>(matrixBuffer()), particleMatrices());
        EXPECT_EQ(bufferContent<glm::vec3>(colorBuffer()), particleColors());
        glBindBuffer(GL_ARRAY_BUFFER, matrixBuffer());
        GLint usage = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        EXPECT_EQ(usage, GL_DYNAMIC_DRAW);
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
}

// The contour draw replaces the matrices once more and leaves the colours alone; in a frame
// it is handed the same matrices as the particle draw.
TEST_F(ParticleUploadTest, ContourDrawUploadsTheMatricesAgainButNotTheColours) {
    const std::vector<glm::mat4> first = particleMatrices();
    const std::vector<glm::vec3> colors = particleColors();
    // Two matrices fewer and with other values, so 10 instead of 12: a contour draw that kept the
    // old content or the old size would be noticed.
    std::vector<glm::mat4> second(first.size() - 2, glm::mat4(2.0f));
    const FrameView view = frameView(settings.useCelShade);
    // These draws are called directly rather than through render(), so the test itself makes each
    // one's program current beforehand.
    glUseProgram(gpu->particles.program.handle());
    drawParticlesInstanced(*gpu, view, first, colors);
    glUseProgram(gpu->particles.contourProgram.handle());
    drawParticleContoursInstanced(*gpu, view, second);
    EXPECT_EQ(bufferContent<glm::mat4>(matrixBuffer()), second);
    EXPECT_EQ(bufferContent<glm::vec3>(colorBuffer()), colors);
}

TEST_F(ParticleUploadTest, FrameWithoutParticlesUploadsNothing) {
    render();
    // The frame with 12 particles supplies the reference. After the list is cleared the buffers
    // must still hold it, which shows that the second frame skipped the upload rather than sending
    // an empty one.
    const std::vector<glm::mat4> matrices = bufferContent<glm::mat4>(matrixBuffer());
    const std::vector<glm::vec3> colors = bufferContent<glm::vec3>(colorBuffer());
    particleSystem.clear();
    render();
    EXPECT_EQ(bufferContent<glm::mat4>(matrixBuffer()), matrices);
    EXPECT_EQ(bufferContent<glm::vec3>(colorBuffer()), colors);
}

}  // namespace
