#pragma once

#include <string>

#include <GL/glew.h>

#include "assets/GlName.h"

// One compiled GLSL stage. A stage that fails to compile is still built: its log is on
// standard error and the link of the program that uses it ends the game.
class Shader {
public:
    // Path is the complete relative path ("Assets/..."); stage is GL_VERTEX_SHADER or
    // GL_FRAGMENT_SHADER. Throws DataError when the file cannot be read.
    Shader(const char* path, GLenum stage);

    // A stage whose source is part of the game itself rather than a data file: compiled
    // without the progress lines, with `label` standing for the file in messages.
    static Shader fromSource(const char* source, GLenum stage, std::string label);

    GLuint handle() const { return name.get(); }
    // The file it was compiled from, for messages that must say which file is at fault.
    const std::string& path() const { return sourcePath; }

private:
    Shader() = default;
    void compile(const char* source, GLenum stage);

    ShaderName name;
    std::string sourcePath;
};

// The text of the file with a line feed before every line and none after the last, so that
// "a\nb\n" reads as "\na\nb". Throws DataError naming a file that cannot be opened.
std::string readShaderFile(const char* path);
