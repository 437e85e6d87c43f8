#pragma once

#include <cstddef>
#include <vector>

#include <GL/glew.h>

// Read-backs of GL state for the GL tests: one value per call, so an expectation reads as
// EXPECT_EQ(glInteger(GL_VIEWPORT), ...).
inline GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

inline GLuint glName(GLenum binding) {
    return static_cast<GLuint>(glInteger(binding));
}

// The 2D texture bound on a unit; the active unit is left as it was.
inline GLuint boundTexture(GLenum unit) {
    const GLint active = glInteger(GL_ACTIVE_TEXTURE);
    glActiveTexture(unit);
    const GLuint texture = glName(GL_TEXTURE_BINDING_2D);
    glActiveTexture(static_cast<GLenum>(active));
    return texture;
}

// A parameter of the texture bound to GL_TEXTURE_2D.
inline GLint textureParameter(GLenum parameter) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

// A buffer's size and contents, read through GL_ARRAY_BUFFER, which is left unbound.
inline GLint bufferSize(GLuint buffer) {
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return size;
}

template <typename T>
std::vector<T> bufferContent(GLuint buffer) {
    std::vector<T> content(static_cast<std::size_t>(bufferSize(buffer)) / sizeof(T));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(content.size() * sizeof(T)),
                       content.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return content;
}
