#include "render/GpuAssets.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "assets/ModelImport.h"
#include "assets/Texture2.h"
#include "game/SceneAssets.h"
#include "gl/support/GlContext.h"
#include "support/DataErrorText.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const GpuAssetOptions kShippedOptions{"Texture/noise.png", 256, true};

// Runs each test in a scratch copy of the shipped Assets folder, which a test may damage.
class GpuAssetsTest : public GlTest {
protected:
    GpuAssetsTest() : savedDirectory(fs::current_path()) {
        fs::copy(savedDirectory / "Assets", files.path() / "Assets", fs::copy_options::recursive);
        fs::current_path(files.path());
    }
    ~GpuAssetsTest() override {
        releaseModels();
        fs::current_path(savedDirectory);
    }

    TempDir files;
    fs::path savedDirectory;
};

// Every name the record made is deleted when it goes, and no other.
TEST_F(GpuAssetsTest, FreesEveryNameItMadeWhenItGoes) {
    SceneAssets scene;
    std::unique_ptr<GpuAssets> gpu = loadGpuAssets(kShippedOptions, scene);
    const GLuint program = gpu->cow.program.handle();
    const GLuint particleProgram = gpu->particles.contourProgram.handle();
    const GLuint debugProgram = gpu->debugView.program->handle();
    const GLuint buffer = gpu->level.vertexBuffer.get();
    const GLuint instances = gpu->particles.instanceMatrixBuffer.get();
    const GLuint vertexArray = gpu->cube.depthVao.get();
    const GLuint framebuffer = gpu->shadowMap.framebuffer.get();
    const GLuint depthTexture = gpu->shadowMap.depthTexture.get();
    const GLuint materialTexture = scene.enemyMaterial->texture->handle();
    const GLuint reticle = gpu->reticle->handle();
    // A texture of someone else's, made after the record.
    GLuint stranger = 0;
    glGenTextures(1, &stranger);
    glBindTexture(GL_TEXTURE_2D, stranger);
    glBindTexture(GL_TEXTURE_2D, 0);

    for (const GLuint name : {program, particleProgram, debugProgram}) {
        EXPECT_EQ(glIsProgram(name), GL_TRUE) << name;
    }
    gpu.reset();
    for (const GLuint name : {program, particleProgram, debugProgram}) {
        EXPECT_EQ(glIsProgram(name), GL_FALSE) << name;
    }
    EXPECT_EQ(glIsBuffer(buffer), GL_FALSE);
    EXPECT_EQ(glIsBuffer(instances), GL_FALSE);
    EXPECT_EQ(glIsVertexArray(vertexArray), GL_FALSE);
    EXPECT_EQ(glIsFramebuffer(framebuffer), GL_FALSE);
    for (const GLuint name : {depthTexture, materialTexture, reticle}) {
        EXPECT_EQ(glIsTexture(name), GL_FALSE) << name;
    }
    EXPECT_EQ(glIsTexture(stranger), GL_TRUE);
    glDeleteTextures(1, &stranger);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Uniforms are looked up when their program is built: a shader without one stops start-up
// right after that program, before any later file is read, and names the uniform.
TEST_F(GpuAssetsTest, MissingUniformFailsRightAfterItsProgramIsBuilt) {
    files.write("Assets/Shader/depthShader.vert",
                "#version 330 core\nin vec3 vert;\n"
                "void main() { gl_Position = vec4(vert, 1.0); }\n");
    SceneAssets scene;
    testing::internal::CaptureStdout();
    const std::string failure = dataErrorText([&] { loadGpuAssets(kShippedOptions, scene); });
    const std::string progress = testing::internal::GetCapturedStdout();

    EXPECT_EQ(failure, "Program name not found: depthMVP\n");
    // The cube's programs are its lit, contour, two instancing ones, then the depth program.
    EXPECT_THAT(progress, testing::EndsWith("Reading shader : Assets/Shader/depthShader.frag\n"
                                            "Compiling shader\n"));
    std::size_t programs = 0;
    for (std::size_t at = 0; (at = progress.find("Reading shader", at)) != std::string::npos;
         ++at) {
        ++programs;
    }
    EXPECT_EQ(programs, 10u);
    EXPECT_EQ(scene.levelMaterial, nullptr);
}

}  // namespace
