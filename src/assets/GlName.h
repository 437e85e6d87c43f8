#pragma once

#include <utility>

#include <GL/glew.h>

// The one owner of one OpenGL object name: its destructor is the only place the name is
// deleted. Owners move and never copy, so a name cannot be deleted twice; a moved-from or
// default-made owner holds 0 and deletes nothing. Kind supplies make() and destroy(name).
template <typename Kind>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : name(name) {}
    ~GlName() {
        if (name != 0) {
            Kind::destroy(name);
        }
    }
    GlName(GlName&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        GlName doomed(std::move(*this));
        name = std::exchange(other.name, 0);
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    // A new object of the kind, owned by the result.
    static GlName make() { return GlName(Kind::make()); }

    GLuint get() const { return name; }

private:
    GLuint name = 0;
};

struct BufferKind {
    static GLuint make() {
        GLuint name = 0;
        glGenBuffers(1, &name);
        return name;
    }
    static void destroy(GLuint name) { glDeleteBuffers(1, &name); }
};

struct VertexArrayKind {
    static GLuint make() {
        GLuint name = 0;
        glGenVertexArrays(1, &name);
        return name;
    }
    static void destroy(GLuint name) { glDeleteVertexArrays(1, &name); }
};

struct FramebufferKind {
    static GLuint make() {
        GLuint name = 0;
        glGenFramebuffers(1, &name);
        return name;
    }
    static void destroy(GLuint name) { glDeleteFramebuffers(1, &name); }
};

struct RenderbufferKind {
    static GLuint make() {
        GLuint name = 0;
        glGenRenderbuffers(1, &name);
        return name;
    }
    static void destroy(GLuint name) { glDeleteRenderbuffers(1, &name); }
};

struct TextureKind {
    static GLuint make() {
        GLuint name = 0;
        glGenTextures(1, &name);
        return name;
    }
    static void destroy(GLuint name) { glDeleteTextures(1, &name); }
};

// Shaders and programs are created with a stage or on their own, not generated, so their
// owners are made from the name that glCreateShader or glCreateProgram returned.
struct ShaderKind {
    static void destroy(GLuint name) { glDeleteShader(name); }
};

struct ProgramKind {
    static void destroy(GLuint name) { glDeleteProgram(name); }
};

using BufferName = GlName<BufferKind>;
using VertexArrayName = GlName<VertexArrayKind>;
using FramebufferName = GlName<FramebufferKind>;
using RenderbufferName = GlName<RenderbufferKind>;
using TextureName = GlName<TextureKind>;
using ShaderName = GlName<ShaderKind>;
using ProgramName = GlName<ProgramKind>;
