/*
 * Links a vertex and a fragment shader into one GL program and looks up locations in it by name. A
 * constructor that returns has linked successfully; creation and link failures leave it as
 * DataError. Both lookups hand their GL query to checkedLocation as a callable.
 */
#include "assets/Program.h"

#include <string>
#include <vector>

#include "assets/Shader.h"
#include "errors/DataError.h"

namespace {

std::string programInfoLog(GLuint program) {
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength <= 0) {
        return {};
    }
    // One spare zero byte keeps the text terminated: a reported length of 20 allocates 21.
    std::vector<char> log(static_cast<std::size_t>(logLength) + 1, '\0');
    glGetProgramInfoLog(program, logLength, nullptr, log.data());
    // Up to the terminating zero: drivers may report a length beyond the text.
    return std::string(log.data());
}

}  // namespace

Program::Program(const Shader& vertex, const Shader& fragment) : name(glCreateProgram()) {
    if (name.get() == 0) {
        throw DataError("Failed to create shader program\n");
    }
    // Linking uses the shaders attached at that moment, so both go first.
    glAttachShader(name.get(), vertex.handle());
    glAttachShader(name.get(), fragment.handle());
    glLinkProgram(name.get());

    // Starting at GL_FALSE makes a query that writes nothing count as failure.
    GLint linked = GL_FALSE;
    glGetProgramiv(name.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_FALSE) {
        return;
    }
    // The owner deletes the unlinked program as the error leaves the constructor.
    // The log speaks of stages, not files.
    throw DataError("Program linking failure: " + programInfoLog(name.get()) + "\nLinked from " +
                    vertex.path() + " and " + fragment.path() + "\n");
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
    throw DataError("name was NULL\n");
}

// The name must not be null, since it is appended as text.
void reportMissingLocation(const char* name) {
    throw DataError(std::string("Program name not found: ") + name + "\n");
}
