#include "render/ShadowDebugView.h"

#include <vector>

#include "gl/RenderTestScene.h"
#include "gl/support/GlQuery.h"

namespace {

class ShadowDebugViewTest : public RenderSceneTest {};

// The debug quad and its vertex array exist whether or not the view is shown; only the
// program depends on the setting. Each case makes its own view, which frees its names when
// it goes; the suite's view is left alone.
TEST_F(ShadowDebugViewTest, DebugQuadIsMadeWithOrWithoutTheDebugProgram) {
    // Two counter-clockwise triangles over the whole normalised-device square, at depth 0.
    const std::vector<float> quad = {
        -1.0f, -1.0f, 0.0f,  //
        1.0f,  -1.0f, 0.0f,  //
        -1.0f, 1.0f,  0.0f,  //
        -1.0f, 1.0f,  0.0f,  //
        1.0f,  -1.0f, 0.0f,  //
        1.0f,  1.0f,  0.0f,
    };
    const GLuint suiteVao = gpu->debugView.vao.get();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "showShadowMap on" : "showShadowMap off");
        const ShadowDebugView view = createShadowDebugView(shown);

        EXPECT_EQ(view.program.has_value(), shown);
        EXPECT_NE(view.vao.get(), suiteVao);
        EXPECT_EQ(glName(GL_VERTEX_ARRAY_BINDING), view.vao.get());
        EXPECT_EQ(glName(GL_ARRAY_BUFFER_BINDING), view.quadBuffer.get());
        GLint usage = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
        EXPECT_EQ(usage, GL_STATIC_DRAW);
        EXPECT_EQ(bufferSize(view.quadBuffer.get()), 72);
        EXPECT_EQ(bufferContent<float>(view.quadBuffer.get()), quad);
        glBindVertexArray(0);
    }
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

}  // namespace
