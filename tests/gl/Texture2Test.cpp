/*
 * Uploads small bitmaps through Texture2 in a live GL context and checks the stored bytes, the
 * texture parameters, the lifetime of the GL name and the colours a shader reads. The two tests
 * that compare pixels fill a bitmap with countingBytes: one reads level 0 back in its stored
 * layout, the other draws it and compares with RGBA values worked out on the CPU. Each test gets
 * its own context from GlTest, so no GL state passes from one to the next.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "assets/Bitmap.h"
#include "assets/Program.h"
#include "assets/Shader.h"
#include "assets/Texture2.h"
#include "gl/support/GlContext.h"
#include "support/CountingBytes.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Three pixels wide, so grey, grey-alpha and RGB rows are 3, 6 and 9 bytes: none a multiple
// of the default row alignment of 4.
constexpr unsigned kWidth = 3;
constexpr unsigned kHeight = 2;

// How each layout is read back untouched: the channels it stores, with no swizzle.
GLenum storedChannelsOf(Bitmap::Format format) {
    switch (format) {
        case Bitmap::Gray:
            return GL_RED;
        case Bitmap::GrayAlpha:
            return GL_RG;
        case Bitmap::Rgb:
            return GL_RGB;
        case Bitmap::Rgba:
            break;
    }
    return GL_RGBA;
}

// What a shader sees for each pixel: grey as (g, g, g, 1), grey-alpha as (g, g, g, a).
Bytes sampledRgbaOf(const Bytes& pixels, Bitmap::Format format) {
    Bytes rgba;
    // The enumerator's value doubles as the bytes per pixel, so grey-alpha pixels start at 0, 2, 4
    // and so on. The input must hold whole pixels, or the last round would read past its end.
    for (std::size_t at = 0; at < pixels.size(); at += format) {
        const unsigned char* const p = &pixels[at];
        switch (format) {
            case Bitmap::Gray:
                rgba.insert(rgba.end(), {p[0], p[0], p[0], 255});
                break;
            case Bitmap::GrayAlpha:
                rgba.insert(rgba.end(), {p[0], p[0], p[0], p[1]});
                break;
            case Bitmap::Rgb:
                rgba.insert(rgba.end(), {p[0], p[1], p[2], 255});
                break;
            case Bitmap::Rgba:
                rgba.insert(rgba.end(), {p[0], p[1], p[2], p[3]});
                break;
        }
    }
    return rgba;
}

// The size must match level 0 in the given channels, because glGetTexImage is not told how long
// the buffer is.
Bytes readLevel0(GLuint texture, GLenum channels, std::size_t size) {
    Bytes read(size, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // With the default pack alignment of 4, the second grey row would land at byte 4 instead of 3,
    // and the read would write 7 bytes into a buffer of 6.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, channels, GL_UNSIGNED_BYTE, read.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return read;
}

const Bitmap::Format kFormats[] = {Bitmap::Gray, Bitmap::GrayAlpha, Bitmap::Rgb, Bitmap::Rgba};

using Texture2Test = GlTest;

TEST_F(Texture2Test, UploadsEveryLayoutWithItsRowsIntact) {
    for (const Bitmap::Format format : kFormats) {
        // Grey rows are 1, 8, 15 and 22, 29, 36. An upload that took rows as padded to 4 bytes
        // would start the second row at 29, and the comparison below would show it.
        const Bytes pixels = countingBytes(std::size_t{kWidth} * kHeight * format);
        const Texture2 texture(Bitmap(kWidth, kHeight, format, pixels.data()), GL_LINEAR,
                               GL_REPEAT);
        EXPECT_EQ(texture.sourceWidth, 3.0f);
        EXPECT_EQ(texture.sourceHeight, 2.0f);
        EXPECT_EQ(readLevel0(texture.handle(), storedChannelsOf(format), pixels.size()), pixels)
            << format << " channels";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(Texture2Test, SetsItsParametersAndLeavesTheUnpackStateAlone) {
    struct Case {
        GLint filter;
        GLint wrap;
    };
    // GL_LINEAR and GL_REPEAT are already GL's defaults for magnification and wrapping, so the
    // second pair is the one that proves those values are set.
    const Case cases[] = {{GL_LINEAR, GL_REPEAT}, {GL_NEAREST, GL_CLAMP_TO_EDGE}};
    for (const Case& c : cases) {
        const Texture2 texture(Bitmap(1, 1, Bitmap::Rgba, nullptr), c.filter, c.wrap);
        // Starts at a value other than the expected 0, so a query that writes nothing cannot pass.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        // 4 is GL's initial value: the constructor must either leave it alone or put it back.
        EXPECT_EQ(alignment, 4);

        // Bound only now, since the check above needs to see the binding as the constructor left
        // it.
        glBindTexture(GL_TEXTURE_2D, texture.handle());
        for (const GLenum parameter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
            GLint value = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
            EXPECT_EQ(value, c.filter);
        }
        for (const GLenum parameter : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
            GLint value = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
            EXPECT_EQ(value, c.wrap);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

TEST_F(Texture2Test, DeletesItsNameWhenItGoes) {
    GLuint name = 0;
    {
        // The inner block ends the texture's life while the context is still current; the name is
        // copied out because the handle cannot be asked for afterwards.
        const Texture2 texture(Bitmap(2, 2, Bitmap::Rgb, nullptr), GL_LINEAR, GL_REPEAT);
        name = texture.handle();
        // A name that was generated but never bound is not yet a texture to GL, so this also shows
        // that the object was really created.
        EXPECT_EQ(glIsTexture(name), GL_TRUE);
    }
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

// Draws every texel of a texture into a framebuffer of the same size with texelFetch, so the
// read-back shows what the game's shaders see, swizzle included.
class TextureSampling : public GlTest {
protected:
    // The context belongs to the base class, so it is current before this body runs. The shaders
    // are held by pointer and built here, after their source files have been written.
    TextureSampling() {
        // Vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3): one triangle
        // that covers the whole viewport without a vertex buffer.
        const std::string vertexPath = files.write("fullscreen.vert", R"(#version 330 core
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
}
)");
        // Fragment centres lie at halves, so (2.5, 1.5) is cut down to texel (2, 1). texelFetch
        // ignores filter and wrap mode, so each byte arrives unblended.
        const std::string fragmentPath = files.write("texels.frag", R"(#version 330 core
uniform sampler2D tex;
out vec4 color;
void main() { color = texelFetch(tex, ivec2(gl_FragCoord.xy), 0); }
)");
        vertex = std::make_unique<Shader>(vertexPath.c_str(), GL_VERTEX_SHADER);
        fragment = std::make_unique<Shader>(fragmentPath.c_str(), GL_FRAGMENT_SHADER);
        program = std::make_unique<Program>(*vertex, *fragment);

        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        // Stays bound after the constructor; the completeness check in the test asks about the
        // bound framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colorBuffer);
        // A core profile refuses to draw without a bound vertex array, even when the shader has no
        // inputs.
        glGenVertexArrays(1, &vertexArray);
    }

    // This body runs before the members and the base's context are destroyed, so the deletes still
    // have a current context.
    ~TextureSampling() override {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colorBuffer);
    }

    // Rows come back bottom first, which is also the order of the texture's rows.
    Bytes sample(const Texture2& texture) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, kWidth, kHeight);
        glUseProgram(program->handle());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.handle());
        // The uniform takes the unit's number, 0 for GL_TEXTURE0, not the texture's name. It is
        // set on the program in use, so glUseProgram has to come first.
        glUniform1i(program->uniformLocation("tex"), 0);
        glBindVertexArray(vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        Bytes rgba(std::size_t{kWidth} * kHeight * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    TempDir files;
    std::unique_ptr<Shader> vertex;
    std::unique_ptr<Shader> fragment;
    std::unique_ptr<Program> program;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint vertexArray = 0;
};

TEST_F(TextureSampling, GreyLayoutsSampleAsLuminance) {
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    for (const Bitmap::Format format : kFormats) {
        const Bytes pixels = countingBytes(std::size_t{kWidth} * kHeight * format);
        const Texture2 texture(Bitmap(kWidth, kHeight, format, pixels.data()), GL_LINEAR,
                               GL_REPEAT);
        // The first grey pixel, 1, must come back as 1, 1, 1, 255, and the first grey-alpha pixel,
        // 1 and 8, as 1, 1, 1, 8.
        EXPECT_EQ(sample(texture), sampledRgbaOf(pixels, format)) << format << " channels";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
