#include "render/ShadowMap.h"

namespace {

// Lookups beside the map compare against the far plane and so come out lit.
constexpr GLfloat kBorderDepth[4] = {1.0f, 1.0f, 1.0f, 1.0f};

TextureName createDepthTexture(GLsizei size) {
    TextureName texture = TextureName::make();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    // Unsized: the driver picks the depth precision.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A lookup returns the filtered comparison of the reference depth with the stored one:
    // 1 where the fragment is at least as near the light as the occluder, 0 in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, kBorderDepth);
    return texture;
}

}  // namespace

ShadowMap createShadowMap(GLsizei size) {
    ShadowMap map;
    map.size = size;
    map.framebuffer = FramebufferName::make();
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer.get());
    map.depthTexture = createDepthTexture(size);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, map.depthTexture.get(), 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        throw ShadowMapError(size);
    }
    return map;
}
