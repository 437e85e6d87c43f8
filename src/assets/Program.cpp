#include "assets/Program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/Console.h"
#include "assets/Shader.h"

namespace {

std::string programInfoLog(GLuint program) {
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength <= 0) {
        return {};
    }
    std::vector<char> log(static_cast<std::size_t>(logLength) + 1, '\0');
    glGetProgramInfoLog(program, logLength, nullptr, log.data());
    // Up to the terminating zero: drivers may report a length beyond the text.
    return std::string(log.data());
}

}  // namespace

Program::Program(const Shader& vertex, const Shader& fragment) {
    name = glCreateProgram();
    if (name == 0) {
        std::fprintf(stderr, "Failed to create shader program\n");
        endProgram();
    }
    glAttachShader(name, vertex.handle());
    glAttachShader(name, fragment.handle());
    glLinkProgram(name);

    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (linked != GL_FALSE) {
        return;
    }
    const std::string message = "Program linking failure: " + programInfoLog(name);
    glDeleteProgram(name);
    name = 0;
    std::fprintf(stderr, "%s\n", message.c_str());
    endProgram();
}

Program::~Program() {
    if (name != 0) {
        glDeleteProgram(name);
    }
}

GLint Program::attributeLocation(const char* attribute) const {
    return checkedLocation(attribute,
                           [this, attribute] { return glGetAttribLocation(name, attribute); });
}

GLint Program::uniformLocation(const char* uniform) const {
    return checkedLocation(uniform,
                           [this, uniform] { return glGetUniformLocation(name, uniform); });
}

void reportNullLocationName() {
    std::fprintf(stderr, "name was NULL\n");
    endProgram();
}

void reportMissingLocation(const char* name) {
    std::fprintf(stderr, "Program name not found: %s\n", name);
    endProgram();
}
