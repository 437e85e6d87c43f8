#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "assets/ModelGpuData.h"
#include "assets/Program.h"
#include "assets/Texture2.h"
#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/Heading.h"
#include "gl/RenderTestScene.h"
#include "gl/support/GlQuery.h"
#include "render/Camera.h"
#include "render/FrameView.h"
#include "render/ObjectDrawing.h"

namespace {

constexpr float kTolerance = 1e-4f;

// Uniform values stay in their program after the frame, so a test can read back what the
// last draw of each program handed its shaders.
glm::mat4 uniformMat4(const Program& program, const char* name) {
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

GLint uniformInt(const Program& program, const char* name) {
    GLint value = 0;
    glGetUniformiv(program.handle(), program.uniformLocation(name), &value);
    return value;
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& name) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << name << " [" << i << "]";
    }
}

// Where a point lands after a projective matrix: x, y and z divided by w.
glm::vec3 projected(const glm::mat4& matrix, const glm::vec3& point) {
    const glm::vec4 p = matrix * glm::vec4(point, 1.0f);
    return glm::vec3(p) / p.w;
}

// The player is the only cube, so the cube programs' uniforms hold what its draws set. The
// settings and light differ from their start values, to show they are passed as they are.
class RenderObjectDrawingTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        addLevel();
        cube = addPlayer({-40.0f, 0.0f, 30.0f});
        cube->yaw = 200.0f;
        cube->pitch = 20.0f;
        settings.useCelShade = 2;
        light.range = 0.0f;
        light.attenuation = 0.002f;
    }

    Player* cube = nullptr;
};

// What the matrices handed to the lit shaders must achieve, checked on the frame and on
// each other rather than against the formulas that make them.
TEST_F(RenderObjectDrawingTest, LitDrawPlacesTheCubeItsShadowLookupAndTheReticle) {
    render();
    const Program& lit = gpu->cube.program;
    const glm::mat4 model = uniformMat4(lit, "model");
    const glm::mat4 camera = uniformMat4(lit, "camera");
    const glm::vec3 origin(0.0f);

    // The model matrix puts the cube's centre where the player stands, and the camera puts
    // it where the frame shows the player.
    expectNear(glm::vec3(model * glm::vec4(origin, 1.0f)), cube->position, "cube centre");
    const glm::vec3 ndc = projected(camera * model, origin);
    const Pixel seen = readPixel(static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
                                 static_cast<int>((ndc.y * 0.5f + 0.5f) * kHeight));
    EXPECT_TRUE(seen.r + 20 < seen.g && seen.r + 20 < seen.b) << "not the player: " << seen;

    // The eye the specular term uses is the camera's own centre of projection.
    const glm::vec4 eye = camera * glm::vec4(uniformVec3(lit, "cameraPosition"), 1.0f);
    EXPECT_NEAR(eye.w, 0.0f, kTolerance);

    // The shadow lookup reads the light's map where the depth pass drew the same point: the
    // depth pass's clip position, mapped from -1..1 to the map's 0..1.
    const glm::mat4 depthMvp = uniformMat4(gpu->cube.depthProgram, "depthMVP");
    for (const glm::vec3& corner : {glm::vec3(1.0f, 1.0f, 1.0f), glm::vec3(-1.0f, -1.0f, 1.0f)}) {
        const glm::vec3 lookup = projected(uniformMat4(lit, "depthBias"), corner);
        expectNear(lookup, projected(depthMvp, corner) * 0.5f + 0.5f, "shadow lookup");
    }

    // The reticle is centred on the aim, cast from one unit above the cube's centre.
    const glm::vec3 aim = glm::vec3(headingRotation(cube->yaw, cube->pitch)[2]);
    const glm::vec3 aimed = cube->position + glm::vec3(0.0f, 1.0f, 0.0f) + 30.0f * aim;
    const glm::vec3 reticle =
        projected(uniformMat4(lit, "texGenMatrix"), glm::inverse(model) * glm::vec4(aimed, 1.0f));
    EXPECT_NEAR(reticle.x, 0.5f, kTolerance);
    EXPECT_NEAR(reticle.y, 0.5f, kTolerance);

    // The rest is handed over as it is.
    const Material& material = *cube->material;
    EXPECT_EQ(uniformInt(lit, "UseCelShade"), 2);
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
    EXPECT_EQ(uniformFloat(lit, "material.glow"), material.glow);
    EXPECT_EQ(uniformInt(lit, "tex"), 0);
    EXPECT_EQ(uniformInt(lit, "shadowMap"), 1);
    EXPECT_EQ(uniformInt(lit, "targetTex"), 2);

    // The last lit draw leaves unit 2 selected and empty; the other two units keep theirs.
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE2);
    EXPECT_EQ(boundTexture(GL_TEXTURE2), 0u);
    EXPECT_EQ(boundTexture(GL_TEXTURE1), gpu->shadowMap.depthTexture.get());
    EXPECT_EQ(boundTexture(GL_TEXTURE0), material.texture->handle());
}

// With no ambient light and the light off, a cube shows only the share of its colour that
// glows: black without glow, its own hue with it.
TEST_F(RenderObjectDrawingTest, GlowAloneShowsACubeInTheDark) {
    light.ambientCoefficient = 0.0f;
    const auto cubeCentre = [&] {
        const Program& lit = gpu->cube.program;
        const glm::vec3 ndc =
            projected(uniformMat4(lit, "camera") * uniformMat4(lit, "model"), glm::vec3(0.0f));
        return readPixel(static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
                         static_cast<int>((ndc.y * 0.5f + 0.5f) * kHeight));
    };
    render();
    EXPECT_EQ(cubeCentre().brightest(), 0);

    Material& material = *cube->material;
    material.glow = 0.5f;
    render();
    const Pixel glowing = cubeCentre();
    material.glow = 0.0f;
    // The player's colour (132, 213, 219), halved and multiplied by its light texture.
    EXPECT_GT(glowing.brightest(), 40);
    EXPECT_TRUE(glowing.r + 20 < glowing.g && glowing.r + 20 < glowing.b) << glowing;
}

// The heavy and the runner have models of their own, drawn with the cube's programs (none
// of their own, so no shader file is read for them): each shows in its own colour where it
// stands, and its outline and shadow come from the same programs.
TEST_F(RenderObjectDrawingTest, EnemyKindsDrawTheirOwnShapesWithTheCubesPrograms) {
    const MeshBuffers& heavyShape = gpu->meshOf(modelNamed("heavy"));
    const MeshBuffers& runnerShape = gpu->meshOf(modelNamed("runner"));
    EXPECT_EQ(heavyShape.program.handle(), 0u);
    EXPECT_EQ(runnerShape.program.handle(), 0u);
    EXPECT_NE(heavyShape.vao.get(), 0u);
    EXPECT_NE(heavyShape.indexCount, gpu->cube.indexCount) << "the heavy has a shape of its own";
    EXPECT_NE(runnerShape.indexCount, gpu->cube.indexCount) << "so has the runner";
    EXPECT_EQ(&gpu->programsOf(modelNamed("heavy")), &gpu->cube);

    cube->yaw = 135.0f;
    cube->pitch = 0.0f;
    followPlayer();
    const glm::vec3 ahead =
        glm::normalize(glm::vec3(lookAtPoint() - viewEye()) * glm::vec3(1.0f, 0.0f, 1.0f));
    const glm::vec3 side = glm::cross(ahead, glm::vec3(0.0f, 1.0f, 0.0f));
    std::vector<Enemy*> kinds;
    for (const auto& [kind, across] :
         {std::pair{EnemyKindId::Heavy, -3.0f}, std::pair{EnemyKindId::Runner, 3.0f}}) {
        Enemy* enemy = spawnEnemy(0.0f, kind);
        place(*enemy, cube->position + 12.0f * ahead + across * side);
        enemy->transform = glm::scale(enemy->transform, glm::vec3(enemy->body.size));
        kinds.push_back(enemy);
    }
    render();
    const glm::mat4 camera = uniformMat4(gpu->cube.program, "camera");
    const auto seen = [&](const Enemy& enemy) {
        const glm::vec3 ndc = projected(camera, enemy.position);
        return readPixel(static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
                         static_cast<int>((ndc.y * 0.5f + 0.5f) * kHeight));
    };
    const Pixel heavy = seen(*kinds[0]);
    const Pixel runner = seen(*kinds[1]);
    EXPECT_TRUE(heavy.r > heavy.g + 40 && heavy.r > heavy.b + 20)
        << "not the heavy's crimson: " << heavy;
    EXPECT_TRUE(runner.r > runner.b + 30 && runner.g > runner.b + 20)
        << "not the runner's yellow: " << runner;
}

// The outline lies on the object: the contour draw sees it through the lit draw's matrices.
TEST_F(RenderObjectDrawingTest, ContourDrawUsesTheLitDrawsCameraAndModel) {
    render();
    const Program& lit = gpu->cube.program;
    const Program& contour = gpu->cube.contourProgram;
    EXPECT_EQ(uniformMat4(contour, "camera"), uniformMat4(lit, "camera"));
    EXPECT_EQ(uniformMat4(contour, "model"), uniformMat4(lit, "model"));
}

TEST_F(RenderObjectDrawingTest, ParticleDrawsHandOverCameraAndLight) {
    particleSystem.emitBurst(cube->burstSource(), 4, 30);
    particleSystem.update(0.02f, settings.particleTTL);
    render();
    const Program& particles = gpu->particles.program;
    EXPECT_EQ(uniformInt(particles, "UseCelShade"), 2);
    // Seen through the camera the scene is drawn with.
    const glm::mat4 sceneCamera = uniformMat4(gpu->cube.program, "camera");
    EXPECT_EQ(uniformMat4(particles, "camera"), sceneCamera);
    expectNear(uniformVec3(particles, "light.position"), light.position, "light.position");
    expectNear(uniformVec3(particles, "light.intensities"), light.intensities, "light.intensities");
    EXPECT_FLOAT_EQ(uniformFloat(particles, "light.attenuation"), 0.002f);
    EXPECT_FLOAT_EQ(uniformFloat(particles, "light.ambientCoefficient"), light.ambientCoefficient);
    EXPECT_EQ(uniformMat4(gpu->particles.contourProgram, "camera"), sceneCamera);
    // The particles blend by their alpha; the factors outlast the pass that switched it off.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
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
    const Case cases[] = {
        {"lit pass last", false, false, GL_BACK, GL_FILL},
        {"contour pass last", true, false, GL_FRONT, GL_LINE},
        {"particles last", false, true, GL_BACK, GL_FILL},
        {"particle contours last", true, true, GL_FRONT, GL_LINE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.drawContours = c.contours;
        particleSystem.clear();
        if (c.particles) {
            particleSystem.emitBurst(cube->burstSource(), 3, 30);
        }
        render();
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], kWidth);
        EXPECT_EQ(viewport[3], kHeight);
        EXPECT_EQ(glName(GL_FRAMEBUFFER_BINDING), 0u);
        EXPECT_EQ(glInteger(GL_CULL_FACE_MODE), c.culledFace);
        GLint polygonMode[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        EXPECT_EQ(polygonMode[0], c.polygonMode);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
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
    for (const bool contours : {false, true}) {
        SCOPED_TRACE(contours ? "contours on" : "contours off");
        settings.drawContours = contours;
        render();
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
    std::vector<glm::mat4> second(first.size() - 2, glm::mat4(2.0f));
    const FrameView view = frameView(settings.useCelShade);
    glUseProgram(gpu->particles.program.handle());
    drawParticlesInstanced(*gpu, view, first, colors);
    glUseProgram(gpu->particles.contourProgram.handle());
    drawParticleContoursInstanced(*gpu, view, second);
    EXPECT_EQ(bufferContent<glm::mat4>(matrixBuffer()), second);
    EXPECT_EQ(bufferContent<glm::vec3>(colorBuffer()), colors);
}

TEST_F(ParticleUploadTest, FrameWithoutParticlesUploadsNothing) {
    render();
    const std::vector<glm::mat4> matrices = bufferContent<glm::mat4>(matrixBuffer());
    const std::vector<glm::vec3> colors = bufferContent<glm::vec3>(colorBuffer());
    particleSystem.clear();
    render();
    EXPECT_EQ(bufferContent<glm::mat4>(matrixBuffer()), matrices);
    EXPECT_EQ(bufferContent<glm::vec3>(colorBuffer()), colors);
}

}  // namespace
