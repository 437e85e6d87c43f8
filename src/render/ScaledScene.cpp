#include "render/ScaledScene.h"

#include <string>

#include "assets/Shader.h"
#include "errors/DataError.h"

namespace {

// A quad over the window, made from the vertex number alone, so the pass needs no vertex
// buffer. `region` holds where in the picture the window's lower-left and upper-right corners
// fall, as shares of its size. The quad lies flat in the window, so its coordinate needs no
// perspective: a software renderer then spares a division per pixel (the stretch about 8%).
constexpr const char* kUpscaleVertex = R"(#version 330 core
uniform vec4 region;
noperspective out vec2 pictureCoordinate;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    pictureCoordinate = mix(region.xy, region.zw, corner);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The plainest lookup there is: a software renderer fills the window with it fastest.
constexpr const char* kUpscaleFragment = R"(#version 330 core
uniform sampler2D picture;
noperspective in vec2 pictureCoordinate;
out vec4 colour;
void main() {
    colour = vec4(texture(picture, pictureCoordinate).rgb, 1.0);
}
)";

// Where the window's edges fall in the picture, along one side, in texels. The centres of the
// window's first and last pixels fall on the centres of the drawn part's first and last
// texels, so the filter never reaches past the drawn part into what a larger scale drew in an
// earlier frame. When nothing is scaled the window's edges fall on the picture's.
glm::vec2 edgesInTexels(int drawn, int window) {
    if (drawn == window || window < 2) {
        return {0.0f, static_cast<float>(drawn)};
    }
    const float texelsPerPixel = static_cast<float>(drawn - 1) / static_cast<float>(window - 1);
    return {0.5f - 0.5f * texelsPerPixel, static_cast<float>(drawn) - 0.5f + 0.5f * texelsPerPixel};
}

RenderbufferName makeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    RenderbufferName buffer = RenderbufferName::make();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffer;
}

TextureName makePicture(glm::ivec2 size) {
    TextureName texture = TextureName::make();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void checkComplete(glm::ivec2 size, int samples) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        throw DataError("The scene's " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                        " framebuffer with " + std::to_string(samples) +
                        " samples cannot be completed\n");
    }
}

}  // namespace

ScaledScene createScaledScene() {
    ScaledScene scene;
    scene.vao = VertexArrayName::make();
    const Shader vertex =
        Shader::fromSource(kUpscaleVertex, GL_VERTEX_SHADER, "the scene's upscale vertex stage");
    const Shader fragment = Shader::fromSource(kUpscaleFragment, GL_FRAGMENT_SHADER,
                                               "the scene's upscale fragment stage");
    scene.upscale = Program(vertex, fragment);
    scene.regionLocation = scene.upscale.uniformLocation("region");
    scene.pictureLocation = scene.upscale.uniformLocation("picture");
    return scene;
}

bool fitScaledScene(ScaledScene& scene, glm::ivec2 size, int samples) {
    if (size == scene.size && samples == scene.samples) {
        return false;
    }
    // The old buffers go before the new ones are made, so the two never take memory at once.
    scene.framebuffer = {};
    scene.resolved = {};
    scene.colour = {};
    scene.depth = {};
    scene.picture = {};
    scene.size = size;
    scene.samples = samples;

    scene.picture = makePicture(size);
    scene.depth = makeRenderbuffer(GL_DEPTH_COMPONENT24, size, samples);
    scene.framebuffer = FramebufferName::make();
    glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer.get());
    if (samples > 0) {
        scene.colour = makeRenderbuffer(GL_RGBA8, size, samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  scene.colour.get());
    } else {
        glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, scene.picture.get(), 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              scene.depth.get());
    checkComplete(size, samples);
    if (samples > 0) {
        scene.resolved = FramebufferName::make();
        glBindFramebuffer(GL_FRAMEBUFFER, scene.resolved.get());
        glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, scene.picture.get(), 0);
        checkComplete(size, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void presentScaledScene(const ScaledScene& scene, glm::ivec2 drawn, glm::ivec2 window) {
    if (scene.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.resolved.get());
        glBlitFramebuffer(0, 0, drawn.x, drawn.y, 0, 0, drawn.x, drawn.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    // The triangle covers every pixel, so nothing of the window needs clearing, and the
    // overlay after it tests no depth.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glUseProgram(scene.upscale.handle());
    const glm::vec2 size(scene.size);
    const glm::vec2 across = edgesInTexels(drawn.x, window.x) / size.x;
    const glm::vec2 up = edgesInTexels(drawn.y, window.y) / size.y;
    glUniform4f(scene.regionLocation, across[0], up[0], across[1], up[1]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.picture.get());
    glUniform1i(scene.pictureLocation, 0);
    glBindVertexArray(scene.vao.get());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}
