/*
 * Asks the driver for the state of the shadow map's GL objects, first on the map the shared scene
 * holds, then after a map of size 0 was refused. The queries answer for whatever is bound, so the
 * first test binds the texture, then the framebuffer, and unbinds each when done.
 */
#include "render/ShadowMap.h"

#include <gmock/gmock.h>

#include "app/Startup.h"
#include "gl/RenderTestScene.h"
#include "gl/support/GlQuery.h"

namespace {

// The shadow map start-up made for the game's own settings.
class ShadowMapTest : public RenderSceneTest {};

TEST_F(ShadowMapTest, ShadowMapIsACompleteDepthOnlyFramebufferThatCompares) {
    const ShadowMap& map = gpu->shadowMap;
    glBindTexture(GL_TEXTURE_2D, map.depthTexture.get());
    GLint width = 0;
    GLint height = 0;
    GLint depthBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH_SIZE, &depthBits);
    EXPECT_EQ(width, settings.shadowMapSize);
    EXPECT_EQ(height, settings.shadowMapSize);
    EXPECT_GT(depthBits, 0);

    // With the compare mode on, a lookup yields the result of reference <= stored depth instead of
    // the depth itself.
    const struct {
        GLenum parameter;
        GLint value;
    } parameters[] = {
        {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
        {GL_TEXTURE_MIN_FILTER, GL_LINEAR},
        {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER},
        {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER},
        {GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL},
        {GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE},
    };
    for (const auto& p : parameters) {
        EXPECT_EQ(textureParameter(p.parameter), p.value) << std::hex << p.parameter;
    }
    // A border depth of 1 passes GL_LEQUAL for every reference up to 1, so lookups outside the map
    // count as lit.
    GLfloat border[4] = {};
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    EXPECT_THAT(border, ::testing::ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer.get());
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(static_cast<GLuint>(attached), map.depthTexture.get());
    // With no colour attachment, a draw or read buffer other than GL_NONE would make the
    // framebuffer incomplete in OpenGL 3.3.
    EXPECT_EQ(glInteger(GL_DRAW_BUFFER), GL_NONE);
    EXPECT_EQ(glInteger(GL_READ_BUFFER), GL_NONE);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// A zero size leaves the attachment without an image: start-up fails with the setting named.
TEST_F(ShadowMapTest, ShadowMapOfSizeZeroFailsAndLeavesTheWindowBound) {
    try {
        createShadowMap(0);
        ADD_FAILURE() << "a shadow map of size 0 was made";
    } catch (const ShadowMapError& error) {
        EXPECT_EQ(error.size(), 0);
        EXPECT_EQ(shadowMapRefusal(error),
                  "shadowMapSize=0: the shadow map framebuffer cannot be completed\n");
    }
    EXPECT_EQ(glName(GL_FRAMEBUFFER_BINDING), 0u);
    // Each glGetError call clears one recorded error, so the loop drains what the failed attempt
    // raised before a later test checks for errors.
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace
