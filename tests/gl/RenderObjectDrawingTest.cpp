/*
 * Renders real frames and then asks GL what they left behind: the uniforms of the lit, depth,
 * contour and instancing programs, the textures on the units, and the state of the last pass.
 * Small helpers read one uniform by name, and the expectNear overloads compare it with the value
 * worked out from the scene on the CPU. A query shows only the latest state, so changes to the
 * scene or settings have to come before render() and the checks after it.
 */
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "assets/ModelGpuData.h"
#include "assets/Program.h"
#include "assets/Texture2.h"
#include "gl/RenderTestScene.h"
#include "render/ProgramSet.h"

namespace {

// Absolute for vectors; for matrix elements larger than 1 it grows with the element.
constexpr float kTolerance = 1e-4f;

// Uniform values stay in their program after the frame, so a test can read back what the
// last draw of each program handed its shaders.
glm::mat4 uniformMat4(const Program& program, const char* name) {
    // GL writes the 16 floats column by column, which is how glm stores them, so nothing is
    // transposed. The program is named in the call and need not be current.
    glm::mat4 value(0.0f);
    glGetUniformfv(program.handle(), program.uniformLocation(name), glm::value_ptr(value));
    return value;
}

glm::vec3 uniformVec3(const Program& program, const char* name) {
    glm::vec3 value(0.0f);
    glGetUniformfv(program.handle(), program.uniformLocation(name), glm::value_ptr(value));
    return value;
}

float uniformFloat(const Program& program, const char* name) {
    float value = 0.0f;
    glGetUniformfv(program.handle(), program.uniformLocation(name), &value);
    return value;
}

// Serves for samplers as well, whose value is the number of the texture unit they read.
GLint uniformInt(const Program& program, const char* name) {
    GLint value = 0;
    glGetUniformiv(program.handle(), program.uniformLocation(name), &value);
    return value;
}

// The allowance is relative for large elements, where floats carry fewer decimals: an expected 40
// may be off by 0.004, while anything up to 1 may be off by 0.0001. The indices in the message are
// column first, then row.
void expectNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& name) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(actual[c][r], expected[c][r],
                        kTolerance * std::max(1.0f, std::abs(expected[c][r])))
                << name << " [" << c << "][" << r << "]";
        }
    }
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& name) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << name << " [" << i << "]";
    }
}

// GL reports the 2D binding of the active unit only, so the wanted unit is selected for the query.
// The former one is put back, so that asking does not disturb the state under test.
GLuint boundTexture(GLenum unit) {
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(unit);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glActiveTexture(static_cast<GLenum>(active));
    return static_cast<GLuint>(texture);
}

// The player is the only cube, so the cube programs' uniforms hold what its draws set. The
// settings and light differ from their start values, to show they are passed as they are.
class RenderObjectDrawingTest : public RenderSceneTest {
protected:
    // The base set-up resets settings and game, so it has to come before these changes or it would
    // undo them.
    void SetUp() override {
        RenderSceneTest::SetUp();
        addLevel();
        cube = addPlayer({-40.0f, 0.0f, 30.0f});
        cube->yaw = 200.0f;
        cube->pitch = 20.0f;
        // A value other than 0 and 1 shows that the number itself reaches the shader, as a detour
        // through bool would turn it into 1.
        settings.useCelShade = 2;
        light.range = 0.0f;
        light.attenuation = 0.002f;
    }

    // Points at the game's own player, not at a copy, and is fetched again for each test.
    Player* cube = nullptr;
};

TEST_F(RenderObjectDrawingTest, LitDrawHandsTheShadersTheObjectCameraLightAndMaterial) {
    render();
    const Program& lit = *cubeAsset.program;
    const Material& material = *cube->material;
    EXPECT_EQ(uniformInt(lit, "UseCelShade"), 2);
    expectNear(uniformMat4(lit, "camera"), cameraMatrix(), "camera");
    expectNear(uniformVec3(lit, "cameraPosition"), eyePosition(), "cameraPosition");
    expectNear(uniformMat4(lit, "model"), cube->transform, "model");
    // The bias stands on the left, so it acts after the light's matrix has been applied to the
    // vertex.
    expectNear(uniformMat4(lit, "depthBias"), biasMatrix * depthMvpOf(*cube), "depthBias");
    expectNear(uniformMat4(lit, "texGenMatrix"), aimProjector() * cube->transform, "texGenMatrix");
    expectNear(uniformVec3(lit, "light.position"), light.position, "light.position");
    expectNear(uniformVec3(lit, "light.intensities"), light.intensities, "light.intensities");
    EXPECT_FLOAT_EQ(uniformFloat(lit, "light.attenuation"), 0.002f);
    EXPECT_FLOAT_EQ(uniformFloat(lit, "light.ambientCoefficient"), light.ambientCoefficient);
    expectNear(uniformVec3(lit, "light.direction"), light.direction, "light.direction");
    EXPECT_EQ(uniformFloat(lit, "light.range"), 0.0f);
    expectNear(uniformVec3(lit, "material.color"), material.color, "material.color");
    expectNear(uniformVec3(lit, "material.specularColor"), material.specularColor,
               "material.specularColor");
    EXPECT_FLOAT_EQ(uniformFloat(lit, "material.shininess"), material.shininess);
    // The samplers name units 0, 1 and 2, the same units whose bindings are checked below.
    EXPECT_EQ(uniformInt(lit, "tex"), 0);
    EXPECT_EQ(uniformInt(lit, "shadowMap"), 1);
    EXPECT_EQ(uniformInt(lit, "targetTex"), 2);

    // The last lit draw leaves unit 2 selected and empty; the other two units keep theirs.
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE2);
    EXPECT_EQ(boundTexture(GL_TEXTURE2), 0u);
    EXPECT_EQ(boundTexture(GL_TEXTURE1), shadowDepthTexture);
    EXPECT_EQ(boundTexture(GL_TEXTURE0), material.texture->handle());
}

TEST_F(RenderObjectDrawingTest, DepthAndContourDrawsHandOverTheirMatrices) {
    render();
    // The depth program gets one combined matrix, whereas the contour program gets camera and
    // model separately.
    expectNear(uniformMat4(*cubeAsset.depthProgram, "depthMVP"), depthMvpOf(*cube), "depthMVP");
    expectNear(uniformMat4(*cubeAsset.contourProgram, "camera"), cameraMatrix(), "camera");
    expectNear(uniformMat4(*cubeAsset.contourProgram, "model"), cube->transform, "model");
}

TEST_F(RenderObjectDrawingTest, ParticleDrawsHandOverCameraAndLight) {
    // Emitted before the frame, so that the instanced passes have something to draw.
    particleSystem.emitBurst(cube->burstSource(), 4, 30);
    particleSystem.update(0.02f, settings.particleTTL);
    render();
    // No model uniform is compared here, because the instancing programs read the model matrix as
    // a per-instance attribute.
    const Program& particles = *instancingProgram;
    EXPECT_EQ(uniformInt(particles, "UseCelShade"), 2);
    expectNear(uniformMat4(particles, "camera"), cameraMatrix(), "camera");
    expectNear(uniformVec3(particles, "light.position"), light.position, "light.position");
    expectNear(uniformVec3(particles, "light.intensities"), light.intensities, "light.intensities");
    EXPECT_FLOAT_EQ(uniformFloat(particles, "light.attenuation"), 0.002f);
    EXPECT_FLOAT_EQ(uniformFloat(particles, "light.ambientCoefficient"), light.ambientCoefficient);
    expectNear(uniformMat4(*instancedContourProgram, "camera"), cameraMatrix(), "camera");
    // The particles blend by their alpha; the factors outlast the pass that switched it off.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

// The frame's closing state: the window's viewport and framebuffer, and the culling and
// polygon mode of its last pass.
TEST_F(RenderObjectDrawingTest, FrameEndsWithTheStateOfItsLastPass) {
    struct Case {
        const char* name;
        bool contours;
        bool particles;
        GLint culledFace;
        GLint polygonMode;
    };
    // Covers both switches in all four combinations. The contour setting alone decides the
    // outcome: contours end on culled front faces drawn as lines, with or without particles.
    const Case cases[] = {
        {"lit pass last", false, false, GL_BACK, GL_FILL},
        {"contour pass last", true, false, GL_FRONT, GL_LINE},
        {"particles last", false, true, GL_BACK, GL_FILL},
        {"particle contours last", true, true, GL_FRONT, GL_LINE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.drawContours = c.contours;
        // Particles of an earlier case would otherwise carry over, and a case without particles
        // would not be one.
        particleSystem.clear();
        if (c.particles) {
            particleSystem.emitBurst(cube->burstSource(), 3, 30);
        }
        render();
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // Elements 2 and 3 of the viewport are its width and height; 0 and 1 hold the corner.
        EXPECT_EQ(viewport[2], kWidth);
        EXPECT_EQ(viewport[3], kHeight);
        // Starts at -1 because 0 is the expected answer, so a query that wrote nothing cannot pass
        // for the window's framebuffer.
        GLint framebuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        EXPECT_EQ(framebuffer, 0);
        GLint culled = 0;
        glGetIntegerv(GL_CULL_FACE_MODE, &culled);
        EXPECT_EQ(culled, c.culledFace);
        // Room for two values, since some contexts report front and back modes separately; the
        // first is the one compared.
        GLint polygonMode[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        EXPECT_EQ(polygonMode[0], c.polygonMode);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
}

}  // namespace
