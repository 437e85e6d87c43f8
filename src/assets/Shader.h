#pragma once

#include <string>

#include <GL/glew.h>

#include "assets/Holder.h"

// One compiled GLSL stage. A stage that fails to compile is still built: its log is on
// standard error and the link of the program that uses it ends the game.
class Shader : public Holder {
public:
    // Path is the complete relative path ("Assets/..."); stage is GL_VERTEX_SHADER or
    // GL_FRAGMENT_SHADER. An unreadable file ends the program.
    Shader(const char* path, GLenum stage);
    ~Shader() override;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    GLuint handle() const { return name; }

private:
    GLuint name = 0;
};

// The text of the file with a line feed before every line and none after the last, so that
// "a\nb\n" reads as "\na\nb". A file that cannot be opened ends the program.
std::string readShaderFile(const char* path);
