// The committed shader files, compiled and linked under a real OpenGL 3.3 core context: every
// program kind of the game links, and every attribute and uniform that the game looks up by
// name is active in it (declared and used, so the linker kept it).

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/Program.h"
#include "assets/Shader.h"
#include "gl/support/GlContext.h"

namespace {

struct ProgramCase {
    const char* kind;
    const char* vertexFile;
    const char* fragmentFile;
    std::vector<const char*> attributes;
    std::vector<const char*> uniforms;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.kind;
}

const char* const kLightBasics[] = {"light.position", "light.intensities", "light.attenuation",
                                    "light.ambientCoefficient"};

std::vector<ProgramCase> programCases() {
    std::vector<const char*> litUniforms = {"model",
                                            "camera",
                                            "cameraPosition",
                                            "depthBias",
                                            "texGenMatrix",
                                            "UseCelShade",
                                            "light.direction",
                                            "light.range",
                                            "material.color",
                                            "material.specularColor",
                                            "material.shininess",
                                            "material.glow",
                                            "tex",
                                            "shadowMap",
                                            "targetTex"};
    std::vector<const char*> instancingUniforms = {"UseCelShade", "camera"};
    for (const char* name : kLightBasics) {
        litUniforms.push_back(name);
        instancingUniforms.push_back(name);
    }
    return {
        {"lit",
         "shadowVertexShader.vert",
         "shadowCelShader.frag",
         {"vert", "vertNormal", "vertTexCoord"},
         litUniforms},
        {"contour",
         "vertexShaderContour.vert",
         "blackShader.frag",
         {"vert", "vertNormal"},
         {"camera", "model"}},
        {"instancing",
         "instancingShader.vert",
         "instancingCelShader.frag",
         {"vert", "vertNormal", "model", "materialColor"},
         instancingUniforms},
        {"instanced contour",
         "instancingShaderContour.vert",
         "blackShader.frag",
         {"vert", "vertNormal", "model"},
         {"camera"}},
        {"depth", "depthShader.vert", "depthShader.frag", {"vert"}, {"depthMVP"}},
        {"shadow debug", "debugShadow.vert", "debugShadow.frag", {}, {"texture"}},
    };
}

ProgramCase caseOf(const std::string& kind) {
    for (const ProgramCase& c : programCases()) {
        if (kind == c.kind) {
            return c;
        }
    }
    throw std::logic_error("no program kind " + kind);
}

std::string shaderPath(const char* file) {
    return std::string("Assets/Shader/") + file;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

// Compiles one file; an empty result means success, otherwise the text says why.
// The text goes through the game's own reader, so it is exactly what the game compiles.
std::string compile(GLuint shader, const char* name) {
    if (!std::ifstream(shaderPath(name))) {
        return std::string(name) + " is missing";
    }
    const std::string source = readShaderFile(shaderPath(name).c_str());
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE ? std::string() : std::string(name) + ": " + shaderLog(shader);
}

// Owns the three GL names of one linked program for the length of a test.
class LinkedProgram {
public:
    LinkedProgram(const ProgramCase& c)
        : vertex(glCreateShader(GL_VERTEX_SHADER)),
          fragment(glCreateShader(GL_FRAGMENT_SHADER)),
          program(glCreateProgram()) {
        errors = compile(vertex, c.vertexFile) + compile(fragment, c.fragmentFile);
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
            glGetProgramInfoLog(program, length, nullptr, log.data());
            errors += "link: " + log;
        }
    }
    ~LinkedProgram() {
        glDeleteProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
    }
    LinkedProgram(const LinkedProgram&) = delete;
    LinkedProgram& operator=(const LinkedProgram&) = delete;

    GLuint vertex;
    GLuint fragment;
    GLuint program;
    std::string errors;
};

class ShaderFilePrograms : public GlTest {};

class ShaderFilesTest : public GlTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ShaderFilesTest, LinksWithEveryNameTheGameLooksUpActive) {
    const ProgramCase& c = GetParam();
    const LinkedProgram linked(c);
    ASSERT_EQ(linked.errors, "") << c.kind;
    for (const char* name : c.attributes) {
        EXPECT_NE(glGetAttribLocation(linked.program, name), -1) << c.kind << " attribute " << name;
    }
    for (const char* name : c.uniforms) {
        EXPECT_NE(glGetUniformLocation(linked.program, name), -1) << c.kind << " uniform " << name;
    }
}

// The per-instance model matrix fills four consecutive attribute slots; the colour must not
// be placed inside them.
TEST_F(ShaderFilePrograms, InstancedModelMatrixTakesFourSlotsOfItsOwn) {
    const LinkedProgram linked(caseOf("instancing"));
    ASSERT_EQ(linked.errors, "");
    const GLint model = glGetAttribLocation(linked.program, "model");
    const GLint color = glGetAttribLocation(linked.program, "materialColor");
    ASSERT_NE(model, -1);
    ASSERT_NE(color, -1);
    EXPECT_TRUE(color < model || color >= model + 4) << "model " << model << " color " << color;
}

// The game binds the shadow map and both sampled textures to fixed units; the samplers must
// have the types that match what is bound there.
TEST_F(ShaderFilePrograms, SamplerUniformsHaveTheTypesOfTheirTextures) {
    struct SamplerCase {
        const char* kind;
        const char* name;
        GLenum type;
    };
    const SamplerCase cases[] = {{"lit", "tex", GL_SAMPLER_2D},
                                 {"lit", "targetTex", GL_SAMPLER_2D},
                                 {"lit", "shadowMap", GL_SAMPLER_2D_SHADOW},
                                 {"shadow debug", "texture", GL_SAMPLER_2D_SHADOW}};
    for (const SamplerCase& s : cases) {
        const LinkedProgram linked(caseOf(s.kind));
        ASSERT_EQ(linked.errors, "");
        GLint count = 0;
        glGetProgramiv(linked.program, GL_ACTIVE_UNIFORMS, &count);
        GLenum found = GL_NONE;
        for (GLint i = 0; i < count; ++i) {
            char name[64];
            GLint size = 0;
            GLenum type = GL_NONE;
            glGetActiveUniform(linked.program, static_cast<GLuint>(i), sizeof name, nullptr, &size,
                               &type, name);
            if (std::string(name) == s.name) {
                found = type;
            }
        }
        EXPECT_EQ(found, s.type) << s.name;
    }
}

// The debug view feeds its quad to attribute location 0 without asking for a name.
TEST_F(ShaderFilePrograms, ShadowDebugQuadIsReadFromLocationZero) {
    const LinkedProgram linked(caseOf("shadow debug"));
    ASSERT_EQ(linked.errors, "");
    GLint count = 0;
    glGetProgramiv(linked.program, GL_ACTIVE_ATTRIBUTES, &count);
    ASSERT_EQ(count, 1);
    char name[64];
    GLint size = 0;
    GLenum type = GL_NONE;
    glGetActiveAttrib(linked.program, 0, sizeof name, nullptr, &size, &type, name);
    EXPECT_EQ(type, static_cast<GLenum>(GL_FLOAT_VEC3));
    EXPECT_EQ(glGetAttribLocation(linked.program, name), 0);
}

// The same programs built the way the game builds them, through Shader and Program, with every
// name looked up through the validating lookups. A missing name ends the process here with
// the game's own message, so the readable checks above come first.
TEST_F(ShaderFilePrograms, GameProgramClassesFindEveryName) {
    for (const ProgramCase& c : programCases()) {
        const Shader vertex(shaderPath(c.vertexFile).c_str(), GL_VERTEX_SHADER);
        const Shader fragment(shaderPath(c.fragmentFile).c_str(), GL_FRAGMENT_SHADER);
        const Program program(vertex, fragment);
        for (const char* name : c.attributes) {
            EXPECT_GE(program.attributeLocation(name), 0) << c.kind << " " << name;
        }
        for (const char* name : c.uniforms) {
            EXPECT_GE(program.uniformLocation(name), 0) << c.kind << " " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllProgramKinds, ShaderFilesTest, ::testing::ValuesIn(programCases()),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                             std::string name = info.param.kind;
                             for (char& ch : name) {
                                 if (ch == ' ') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
