#include <cstring>
#include <vector>

#include <gmock/gmock.h>

#include "assets/ModelGpuData.h"
#include "assets/Program.h"
#include "gl/RenderTestScene.h"
#include "render/ObjectDrawing.h"
#include "render/ProgramSet.h"

namespace {

GLint bufferSize(GLuint buffer) {
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return size;
}

template <typename T>
std::vector<T> bufferContent(GLuint buffer) {
    std::vector<T> content(static_cast<std::size_t>(bufferSize(buffer)) / sizeof(T));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(content.size() * sizeof(T)),
                       content.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return content;
}

GLint textureParameter(GLenum parameter) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

// How one attribute of the bound vertex array reads its buffer.
struct AttributeLayout {
    GLint enabled;
    GLint components;
    GLint stride;
    GLint divisor;
    GLint buffer;
    GLint normalised;
    GLint type;
    const void* offset;
};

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
    GLint stride;
    GLuint buffer;
};

void expectVertexArray(GLuint vao, const Program& program, GLuint indexBuffer,
                       const std::vector<ExpectedAttribute>& attributes) {
    glBindVertexArray(vao);
    GLint elements = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    EXPECT_EQ(static_cast<GLuint>(elements), indexBuffer);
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
void expectInstanceMatrix(GLuint vao, const Program& program) {
    glBindVertexArray(vao);
    const auto location = static_cast<GLuint>(program.attributeLocation("model"));
    for (GLuint column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        const AttributeLayout layout = layoutOf(location + column);
        EXPECT_EQ(layout.enabled, GL_TRUE);
        EXPECT_EQ(layout.components, 4);
        EXPECT_EQ(layout.stride, 64);
        EXPECT_EQ(layout.divisor, 1);
        EXPECT_EQ(static_cast<GLuint>(layout.buffer), instanceMatrixBuffer);
        EXPECT_EQ(layout.offset, reinterpret_cast<const void*>(std::uintptr_t{16} * column));
    }
    glBindVertexArray(0);
}

class RenderBuffersTest : public RenderSceneTest {};

TEST_F(RenderBuffersTest, ShadowMapIsACompleteDepthOnlyFramebufferThatCompares) {
    glBindTexture(GL_TEXTURE_2D, shadowDepthTexture);
    GLint width = 0;
    GLint height = 0;
    GLint depthBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH_SIZE, &depthBits);
    EXPECT_EQ(width, settings.shadowMapSize);
    EXPECT_EQ(height, settings.shadowMapSize);
    EXPECT_GT(depthBits, 0);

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
    GLfloat border[4] = {};
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    EXPECT_THAT(border, ::testing::ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(static_cast<GLuint>(attached), shadowDepthTexture);
    GLint drawBuffer = 0;
    GLint readBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    EXPECT_EQ(drawBuffer, GL_NONE);
    EXPECT_EQ(readBuffer, GL_NONE);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// A zero size leaves the attachment without an image: the start-up must hear of it.
TEST_F(RenderBuffersTest, ShadowMapOfSizeZeroReportsFailureAndLeavesTheWindowBound) {
    const GLuint framebuffer = shadowFramebuffer;
    const GLuint texture = shadowDepthTexture;
    settings.shadowMapSize = 0;
    EXPECT_FALSE(createShadowMap());
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowDepthTexture);
    shadowFramebuffer = framebuffer;
    shadowDepthTexture = texture;
    while (glGetError() != GL_NO_ERROR) {
    }
}

struct AssetCase {
    const char* name;
    ModelGpuData* asset;
    std::size_t mesh;
};

TEST_F(RenderBuffersTest, EachAssetHasStaticBuffersOfItsMeshAndThreeVertexArraysOverThem) {
    const AssetCase cases[] = {
        {"cube", &cubeAsset, kCubeMesh},
        {"level", &worldAsset, kWorldMesh},
        {"cow", &cowAsset, kCowMesh},
    };
    for (const AssetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelGpuData& asset = *c.asset;
        const MeshData& mesh = *loadedMeshes[c.mesh];
        EXPECT_EQ(asset.primitiveMode, static_cast<unsigned>(GL_TRIANGLES));
        EXPECT_EQ(asset.firstIndex, 0);
        EXPECT_EQ(asset.indexCount, static_cast<int>(mesh.indexCount));
        EXPECT_EQ(bufferSize(asset.vertexBuffer), static_cast<GLint>(mesh.vertexCount * 12));
        EXPECT_EQ(bufferSize(asset.normalBuffer), static_cast<GLint>(mesh.vertexCount * 12));
        EXPECT_EQ(bufferSize(asset.texCoordBuffer), static_cast<GLint>(mesh.vertexCount * 12));
        const std::vector<float> positions = bufferContent<float>(asset.vertexBuffer);
        EXPECT_EQ(std::memcmp(positions.data(), mesh.positions, positions.size() * 4), 0);

        glBindVertexArray(asset.vao);
        GLint indexBytes = 0;
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
        GLint usage = 0;
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
        glBindVertexArray(0);
        EXPECT_EQ(indexBytes, static_cast<GLint>(mesh.indexCount * 4));
        EXPECT_EQ(usage, GL_STATIC_DRAW);

        // The lit array reads u and v of the three stored texture coordinates.
        expectVertexArray(asset.vao, *asset.program, asset.indexBuffer,
                          {{"vert", 3, 0, asset.vertexBuffer},
                           {"vertNormal", 3, 0, asset.normalBuffer},
                           {"vertTexCoord", 2, 12, asset.texCoordBuffer}});
        expectVertexArray(
            asset.contourVao, *asset.contourProgram, asset.indexBuffer,
            {{"vert", 3, 0, asset.vertexBuffer}, {"vertNormal", 3, 0, asset.normalBuffer}});
        expectVertexArray(asset.depthVao, *asset.depthProgram, asset.indexBuffer,
                          {{"vert", 3, 0, asset.vertexBuffer}});
    }
    // Programs are never shared between assets.
    EXPECT_NE(cubeAsset.program, worldAsset.program);
    EXPECT_NE(worldAsset.contourProgram, cowAsset.contourProgram);
    EXPECT_NE(cubeAsset.depthProgram, cowAsset.depthProgram);
}

TEST_F(RenderBuffersTest, InstancingArraysReadTheCubeAndOneMatrixAndColourPerInstance) {
    const std::vector<ExpectedAttribute> cubeMesh = {{"vert", 3, 0, cubeAsset.vertexBuffer},
                                                     {"vertNormal", 3, 0, cubeAsset.normalBuffer}};
    expectVertexArray(instancingVao, *instancingProgram, cubeAsset.indexBuffer, cubeMesh);
    expectVertexArray(instancedContourVao, *instancedContourProgram, cubeAsset.indexBuffer,
                      cubeMesh);
    expectInstanceMatrix(instancingVao, *instancingProgram);
    expectInstanceMatrix(instancedContourVao, *instancedContourProgram);

    glBindVertexArray(instancingVao);
    const AttributeLayout color =
        layoutOf(static_cast<GLuint>(instancingProgram->attributeLocation("materialColor")));
    glBindVertexArray(0);
    EXPECT_EQ(color.enabled, GL_TRUE);
    EXPECT_EQ(color.components, 3);
    EXPECT_EQ(color.stride, 12);
    EXPECT_EQ(color.divisor, 1);
    EXPECT_EQ(static_cast<GLuint>(color.buffer), instanceColorBuffer);
}

// The debug quad and its vertex array exist whether or not the view is shown; only the
// program depends on the setting. Each case makes its own objects and then puts the suite's
// back, so the other tests keep drawing with the ones made at set-up.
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
    const GLuint suiteVao = shadowDebugVao;
    const GLuint suiteBuffer = shadowDebugQuadBuffer;
    Program* const suiteProgram = shadowDebugProgram;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "showShadowMap on" : "showShadowMap off");
        settings.showShadowMap = shown;
        shadowDebugProgram = nullptr;
        createShadowDebugView();

        EXPECT_EQ(shadowDebugProgram != nullptr, shown);
        EXPECT_NE(shadowDebugVao, suiteVao);
        GLint boundVao = 0;
        GLint boundBuffer = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundVao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &boundBuffer);
        EXPECT_EQ(static_cast<GLuint>(boundVao), shadowDebugVao);
        EXPECT_EQ(static_cast<GLuint>(boundBuffer), shadowDebugQuadBuffer);
        GLint usage = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
        EXPECT_EQ(usage, GL_STATIC_DRAW);
        EXPECT_EQ(bufferSize(shadowDebugQuadBuffer), 72);
        EXPECT_EQ(bufferContent<float>(shadowDebugQuadBuffer), quad);

        glBindVertexArray(0);
        glDeleteVertexArrays(1, &shadowDebugVao);
        glDeleteBuffers(1, &shadowDebugQuadBuffer);
        delete shadowDebugProgram;
    }
    shadowDebugVao = suiteVao;
    shadowDebugQuadBuffer = suiteBuffer;
    shadowDebugProgram = suiteProgram;
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// A scene with a player and particles from two sources of different colours.
class ParticleUploadTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        Player* cube = addPlayer({0.0f, 20.0f, 0.0f});
        Player* block = addBlock({3.0f, 20.0f, 6.0f});
        particleSystem.emitBurst(cube->burstSource(), 7, 30);
        particleSystem.emitBurst(block->burstSource(), 5, 30);
        particleSystem.update(0.02f, settings.particleTTL);
    }

    std::vector<glm::mat4> particleMatrices() const {
        std::vector<glm::mat4> matrices;
        for (const Particle& particle : particleSystem.particles()) {
            matrices.push_back(particle.model);
        }
        return matrices;
    }

    std::vector<glm::vec3> particleColors() const {
        std::vector<glm::vec3> colors;
        for (const Particle& particle : particleSystem.particles()) {
            colors.push_back(particle.material->color);
        }
        return colors;
    }
};

TEST_F(ParticleUploadTest, FrameUploadsOneMatrixAndOneColourPerParticleInListOrder) {
    for (const bool contours : {false, true}) {
        SCOPED_TRACE(contours ? "contours on" : "contours off");
        settings.drawContours = contours;
        render();
        EXPECT_EQ(bufferSize(instanceMatrixBuffer), 12 * 64);
        EXPECT_EQ(bufferSize(instanceColorBuffer), 12 * 12);
        EXPECT_EQ(bufferContent<glm::mat4>(instanceMatrixBuffer), particleMatrices());
        EXPECT_EQ(bufferContent<glm::vec3>(instanceColorBuffer), particleColors());
        glBindBuffer(GL_ARRAY_BUFFER, instanceMatrixBuffer);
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
    std::vector<glm::mat4> second(first.size() - 2, glm::mat4(2.0f));
    glUseProgram(instancingProgram->handle());
    drawParticlesInstanced(first, colors);
    glUseProgram(instancedContourProgram->handle());
    drawParticleContoursInstanced(second);
    EXPECT_EQ(bufferContent<glm::mat4>(instanceMatrixBuffer), second);
    EXPECT_EQ(bufferContent<glm::vec3>(instanceColorBuffer), colors);
}

TEST_F(ParticleUploadTest, FrameWithoutParticlesUploadsNothing) {
    render();
    const std::vector<glm::mat4> matrices = bufferContent<glm::mat4>(instanceMatrixBuffer);
    const std::vector<glm::vec3> colors = bufferContent<glm::vec3>(instanceColorBuffer);
    particleSystem.clear();
    render();
    EXPECT_EQ(bufferContent<glm::mat4>(instanceMatrixBuffer), matrices);
    EXPECT_EQ(bufferContent<glm::vec3>(instanceColorBuffer), colors);
}

}  // namespace
