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

Program::Program(const Shader& vertex, const Shader& fragment) : name(glCreateProgram()) {
    if (name.get() == 0) {
        std::fprintf(stderr, "Failed to create shader program\n");
        endProgram();
    }
    glAttachShader(name.get(), vertex.handle());
    glAttachShader(name.get(), fragment.handle());
    glLinkProgram(name.get());

    GLint linked = GL_FALSE;
    glGetProgramiv(name.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_FALSE) {
        return;
    }
    const std::string message = "Program linking failure: " + programInfoLog(name.get());
    name = ProgramName();
    std::fprintf(stderr, "%s\n", message.c_str());
    endProgram();
}

GLint Program::attributeLocation(const char* attribute) const {
    return checkedLocation(
        attribute, [this, attribute] { return glGetAttribLocation(name.get(), attribute); });
}

GLint Program::uniformLocation(const char* uniform) const {
    return checkedLocation(uniform,
                           [this, uniform] { return glGetUniformLocation(name.get(), uniform); });
}

void reportNullLocationName() {
    std::fprintf(stderr, "name was NULL\n");
    endProgram();
}

void reportMissingLocation(const char* name) {
    std::fprintf(stderr, "Program name not found: %s\n", name);
    endProgram();
}
