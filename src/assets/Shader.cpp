#include "assets/Shader.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "errors/DataError.h"
#include "files/WholeFile.h"

namespace {

// The largest shipped stage is some 5 KB; /dev/zero as a shader grew to 1.2 GB before its
// link failed with a misleading log.
constexpr std::size_t kLargestShaderFile = 1 << 20;

// The driver's log is printed whenever it has one, warnings included. The compile status is
// not consulted: a broken stage is caught, with this log already shown, when the program
// that uses it fails to link.
void printCompileLog(GLuint shader, const char* path) {
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength <= 0) {
        return;
    }
    std::vector<char> log(static_cast<std::size_t>(logLength) + 1, '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    // The driver's log names no file, only line numbers: the file goes on the line before.
    std::fprintf(stderr, "%s:\n%s\n", path, log.data());
}

}  // namespace

std::string readShaderFile(const char* path) {
    const WholeFile file = readWholeFile(path, kLargestShaderFile);
    if (file.unopened) {
        throw DataError(std::string("Impossible to open ") + path +
                        ". Are you in the right directory ? Don't forget to read the FAQ !\n");
    }
    if (!file.problem.empty()) {
        throw DataError(std::string("Shader file ") + path + " not read: " + file.problem + "\n");
    }
    // Every line is preceded by a line feed, so the source starts with one; a "#version"
    // on the file's first line is then on the second, which GLSL accepts after white space.
    std::string source;
    for (std::size_t start = 0; start < file.bytes.size();) {
        std::size_t end = file.bytes.find('\n', start);
        if (end == std::string::npos) {
            end = file.bytes.size();
        }
        source += '\n';
        source.append(file.bytes, start, end - start);
        start = end + 1;
    }
    return source;
}

Shader::Shader(const char* path, GLenum stage) : sourcePath(path) {
    std::printf("Reading shader : %s\n", path);
    const std::string source = readShaderFile(path);
    std::printf("Compiling shader\n");
    compile(source.c_str(), stage);
}

Shader Shader::fromSource(const char* source, GLenum stage, std::string label) {
    Shader shader;
    shader.sourcePath = std::move(label);
    shader.compile(source, stage);
    return shader;
}

void Shader::compile(const char* source, GLenum stage) {
    name = ShaderName(glCreateShader(stage));
    glShaderSource(name.get(), 1, &source, nullptr);
    glCompileShader(name.get());
    printCompileLog(name.get(), sourcePath.c_str());
}
