#include "assets/Shader.h"

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "assets/DataError.h"

namespace {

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
    std::ifstream file(path);
    if (!file.is_open()) {
        throw DataError(std::string("Impossible to open ") + path +
                        ". Are you in the right directory ? Don't forget to read the FAQ !\n");
    }
    // Every line is preceded by a line feed, so the source starts with one; a "#version"
    // on the file's first line is then on the second, which GLSL accepts after white space.
    std::string source;
    std::string line;
    while (std::getline(file, line)) {
        source += '\n';
        source += line;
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
