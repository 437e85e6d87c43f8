/*
 * Builds shader stages and programs in a real GL context and checks what they print, how they fail
 * and when their GL names go away. The fixture's tests write GLSL text to temporary files, make a
 * Shader from each path and link the two into a Program. A stage that does not compile still
 * yields a Shader, so its failure surfaces only when the Program links. Where a step must fail,
 * dataErrorText runs it and hands back the error's text for comparison. The checkedLocation tests
 * need no context, because the lookup is passed in as a callable.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "assets/Program.h"
#include "assets/Shader.h"
#include "gl/support/GlContext.h"
#include "support/DataErrorText.h"
#include "support/TempDir.h"

namespace {

using ::testing::ContainsRegex;
using ::testing::EndsWith;
using ::testing::StartsWith;

// Both `vert` and `camera` feed gl_Position, so they stay active and their locations can be found.
constexpr const char* kVertexSource = R"(#version 330 core
in vec3 vert;
uniform mat4 camera;
void main() { gl_Position = camera * vec4(vert, 1.0); }
)";

// "unused" is declared but never read, so the compiler drops it from the active uniforms.
constexpr const char* kFragmentSource = R"(#version 330 core
struct Material { vec3 color; float shininess; };
uniform Material material;
uniform float unused;
out vec4 finalColor;
void main() { finalColor = vec4(material.color * material.shininess, 1.0); }
)";

constexpr const char* kBrokenFragmentSource = R"(#version 330 core
out vec4 finalColor;
void main() { finalColor = vec4(1.0) +; }
)";

class ShaderProgramTest : public GlTest {
protected:
    // Returns the path of the written file. Callers keep it in a named string, so the c_str()
    // given to Shader stays valid.
    std::string writeShader(const std::string& fileName, const std::string& source) {
        return files.write(fileName, source);
    }

    // GoogleTest makes a new fixture object for each test, so tests can reuse names such as
    // good.vert.
    TempDir files;
};

TEST_F(ShaderProgramTest, GoodPairLinksAndFindsActiveNames) {
    const std::string vertexPath = writeShader("good.vert", kVertexSource);
    const std::string fragmentPath = writeShader("good.frag", kFragmentSource);

    // Only the vertex stage is built during the capture, so the expected text is one stage's two
    // lines exactly.
    testing::internal::CaptureStdout();
    const Shader vertex(vertexPath.c_str(), GL_VERTEX_SHADER);
    const std::string progress = testing::internal::GetCapturedStdout();
    EXPECT_EQ(progress, "Reading shader : " + vertexPath + "\nCompiling shader\n");

    const Shader fragment(fragmentPath.c_str(), GL_FRAGMENT_SHADER);
    const Program program(vertex, fragment);
    EXPECT_NE(program.handle(), 0u);
    EXPECT_EQ(glIsProgram(program.handle()), GL_TRUE);
    // Location 0 is valid, hence the comparison with >= 0 and not > 0.
    EXPECT_GE(program.attributeLocation("vert"), 0);
    EXPECT_GE(program.uniformLocation("camera"), 0);
    // Members of uniform structures are looked up by their full name.
    EXPECT_GE(program.uniformLocation("material.color"), 0);
    EXPECT_GE(program.uniformLocation("material.shininess"), 0);
    // GL keeps an error flag until it is read, so one check at the end covers the calls above it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderProgramTest, StageThatFailsToCompileEndsAtTheLinkWithItsLog) {
    const std::string vertexPath = writeShader("good.vert", kVertexSource);
    struct Case {
        const char* fileName;
        const char* source;
    };
    // An empty file must be reported as a bad stage, not as one that could not be opened.
    const Case cases[] = {{"broken.frag", kBrokenFragmentSource}, {"empty.frag", ""}};
    for (const Case& c : cases) {
        const std::string fragmentPath = writeShader(c.fileName, c.source);
        // The compile log is printed at once; the link failure follows with its own log.
        testing::internal::CaptureStderr();
        // All three objects live inside the lambda, so the stages are released when the link
        // fails, before the next case starts.
        const std::string failure = dataErrorText([&] {
            const Shader vertex(vertexPath.c_str(), GL_VERTEX_SHADER);
            const Shader fragment(fragmentPath.c_str(), GL_FRAGMENT_SHADER);
            const Program program(vertex, fragment);
        });
        // Compile logs are worded by the driver, so only the word "error" is matched. Fetching the
        // text also ends the capture, which must happen before the next round starts another.
        EXPECT_THAT(testing::internal::GetCapturedStderr(), ContainsRegex("[Ee]rror"))
            << c.fileName;
        EXPECT_THAT(failure, StartsWith("Program linking failure: ")) << c.fileName;
        EXPECT_THAT(failure, EndsWith("\n")) << c.fileName;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderProgramTest, MissingFileFailsWithItsPath) {
    EXPECT_EQ(dataErrorText([] { Shader("no-such-dir/missing.vert", GL_VERTEX_SHADER); }),
              "Impossible to open no-such-dir/missing.vert. Are you in the right directory ? "
              "Don't forget to read the FAQ !\n");
}

TEST_F(ShaderProgramTest, NameThatIsNotActiveFailsWithTheName) {
    const std::string vertexPath = writeShader("good.vert", kVertexSource);
    const std::string fragmentPath = writeShader("good.frag", kFragmentSource);
    const Shader vertex(vertexPath.c_str(), GL_VERTEX_SHADER);
    const Shader fragment(fragmentPath.c_str(), GL_FRAGMENT_SHADER);
    const Program program(vertex, fragment);

    EXPECT_EQ(dataErrorText([&] { program.uniformLocation("unused"); }),
              "Program name not found: unused\n");
    EXPECT_EQ(dataErrorText([&] { program.uniformLocation("material.missing"); }),
              "Program name not found: material.missing\n");
    EXPECT_EQ(dataErrorText([&] { program.attributeLocation("normal"); }),
              "Program name not found: normal\n");
    EXPECT_EQ(dataErrorText([&] { program.attributeLocation(nullptr); }), "name was NULL\n");
}

TEST_F(ShaderProgramTest, EachNameIsDeletedOnceByItsLastOwner) {
    const std::string vertexPath = writeShader("good.vert", kVertexSource);
    const std::string fragmentPath = writeShader("good.frag", kFragmentSource);
    // Held by pointer so that the test can destroy the stages while the program lives on.
    auto vertex = std::make_unique<Shader>(vertexPath.c_str(), GL_VERTEX_SHADER);
    auto fragment = std::make_unique<Shader>(fragmentPath.c_str(), GL_FRAGMENT_SHADER);
    Program program(*vertex, *fragment);
    // The raw names are copied now, because handle() gives 0 once the owner has been moved from.
    const GLuint programName = program.handle();
    const GLuint vertexName = vertex->handle();

    // A move hands the name over; the emptied owner deletes nothing when it is replaced.
    Program kept = std::move(program);
    EXPECT_EQ(program.handle(), 0u);
    EXPECT_EQ(kept.handle(), programName);
    program = Program();
    EXPECT_EQ(glIsProgram(programName), GL_TRUE);

    // The stages may go before the program: GL keeps them until the program lets go.
    vertex.reset();
    fragment.reset();
    EXPECT_EQ(glIsProgram(programName), GL_TRUE);
    // An attached shader survives its deletion as a name merely flagged, so the flag is what shows
    // that the Shader's destructor ran.
    GLint deleteStatus = GL_FALSE;
    glGetShaderiv(vertexName, GL_DELETE_STATUS, &deleteStatus);
    EXPECT_EQ(deleteStatus, GL_TRUE);

    // Replacing the last owner deletes the program, and the stages with it.
    kept = Program();
    // GL deletes a program at once only if it is not in use; a current one would just be flagged
    // and still count as a program.
    EXPECT_EQ(glIsProgram(programName), GL_FALSE);
    EXPECT_EQ(glIsShader(vertexName), GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(CheckedLocationTest, ReturnsWhatTheLookupFinds) {
    EXPECT_EQ(checkedLocation("tex", [] { return 0; }), 0);
    EXPECT_EQ(checkedLocation("light.position", [] { return 7; }), 7);
}

TEST(CheckedLocationTest, FailsOnNullNameBeforeLookingUpOrOnMinusOne) {
    // The lookup would return 0, a valid location, so only this flag can show that it was never
    // called.
    bool lookedUp = false;
    EXPECT_EQ(dataErrorText([&] {
                  checkedLocation(nullptr, [&] {
                      lookedUp = true;
                      return 0;
                  });
              }),
              "name was NULL\n");
    EXPECT_FALSE(lookedUp);
    // GL itself answers -1 for a name that it does not find.
    EXPECT_EQ(dataErrorText([] { checkedLocation("ghost", [] { return -1; }); }),
              "Program name not found: ghost\n");
}

}  // namespace
