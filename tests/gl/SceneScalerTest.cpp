// The scene drawn at a render scale below 1, or at the scale dynamic resolution picks, in a
// real context: the same picture, only coarser, with the overlay at the window's own size;
// at the full scale the frame goes into the window exactly as it always has.
#include "render/SceneScaler.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gl/RenderTestScene.h"
#include "overlay/Overlay.h"
#include "overlay/OverlayFont.h"
#include "play/FrameUpdate.h"
#include "render/RenderScale.h"

namespace {

const glm::vec3 kPlayerPlace{-40.0f, 0.0f, 40.0f};
// The window's 2 samples, as the game asks at the full scale.
constexpr int kWindowSamples = 2;

using Rgb = std::vector<std::uint8_t>;

Rgb readWindow() {
    glFinish();
    Rgb rgb(static_cast<std::size_t>(RenderSceneTest::kWidth * RenderSceneTest::kHeight * 3));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, RenderSceneTest::kWidth, RenderSceneTest::kHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 rgb.data());
    return rgb;
}

// Each `block` x `block` square averaged into one pixel.
std::vector<double> shrink(const Rgb& frame, int block) {
    const int width = RenderSceneTest::kWidth / block;
    const int height = RenderSceneTest::kHeight / block;
    std::vector<double> small(static_cast<std::size_t>(width * height * 3));
    for (int y = 0; y < height * block; ++y) {
        for (int x = 0; x < width * block; ++x) {
            for (int c = 0; c < 3; ++c) {
                small[static_cast<std::size_t>(((y / block) * width + x / block) * 3 + c)] +=
                    frame[static_cast<std::size_t>((y * RenderSceneTest::kWidth + x) * 3 + c)];
            }
        }
    }
    for (double& value : small) {
        value /= block * block;
    }
    return small;
}

class SceneScalerTest : public RenderSceneTest {
public:
    static void SetUpTestSuite() { setUpScene(kWindowSamples); }

protected:
    // The start of a game: the level, the enemies where they spawn, the player at rest.
    void SetUp() override {
        RenderSceneTest::SetUp();
        place(*player, kPlayerPlace);
        spawnEnemies(0.0f, gameRules());
        followPlayer();
    }

    RenderOptions windowOptions(glm::ivec2 size = {kWidth, kHeight}) const {
        RenderOptions options = renderOptionsOf(settings);
        options.screenWidth = size.x;
        options.screenHeight = size.y;
        return options;
    }

    // One frame as the main loop draws it, without the overlay; saved as render() saves.
    void drawFrame(SceneScaler& scaler, const ResolutionOptions& resolution,
                   glm::ivec2 window = {kWidth, kHeight}) {
        renderFrame(*gpu, scaler.beginFrame(windowOptions(window), resolution));
        scaler.endFrame();
        if (const char* folder = std::getenv("MM_RENDER_DUMP")) {
            glFinish();
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            saveFrame(std::string(folder) + "/" + info->name() + ".scale-" +
                      std::to_string(scaler.scale()) + ".ppm");
        }
    }
};

TEST_F(SceneScalerTest, AtTheFullScaleTheSceneGoesStraightIntoTheWindow) {
    render();
    const Rgb direct = readWindow();

    SceneScaler scaler;
    const RenderOptions passed = scaler.beginFrame(windowOptions(), {});
    EXPECT_EQ(passed.framebuffer, 0u);
    EXPECT_EQ(passed.screenWidth, kWidth);
    EXPECT_EQ(passed.screenHeight, kHeight);
    renderFrame(*gpu, passed);
    scaler.endFrame();
    EXPECT_FALSE(scaler.scaled());
    EXPECT_EQ(scaler.buffersMade(), 0) << "no framebuffer is made at the full scale";
    EXPECT_EQ(readWindow(), direct);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The same scene, only coarser: averaged over 8 x 8 squares the two frames agree closely,
// while the frames themselves differ along every edge.
TEST_F(SceneScalerTest, AFrameAtHalfScaleIsTheFullFrameCoarser) {
    SceneScaler scaler;
    drawFrame(scaler, {});
    const Rgb full = readWindow();
    drawFrame(scaler, {0.5f, false, 60});
    const Rgb half = readWindow();
    EXPECT_TRUE(scaler.scaled());
    EXPECT_EQ(scaler.bufferSize(), glm::ivec2(kWidth / 2, kHeight / 2));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_NE(half, full);

    const std::vector<double> a = shrink(full, 8);
    const std::vector<double> b = shrink(half, 8);
    double total = 0.0;
    int far = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double difference = std::abs(a[i] - b[i]);
        total += difference;
        far += difference > 32.0;
    }
    const double mean = total / static_cast<double>(a.size());
    std::cout << "mean difference " << mean << "/255, " << far << " of " << a.size()
              << " values off by more than 32\n";
    EXPECT_LT(mean, 4.0);
    EXPECT_LE(far * 100, static_cast<int>(a.size())) << "at most 1% far off";
}

// The overlay draws after the scene at the window's size: its text does not grow coarser
// with the scene. Seen against the sky, which is one colour at every scale, the panel's
// pixels are the same at both scales, to the last bit.
TEST_F(SceneScalerTest, TheOverlayTextIsTheSameAtEveryScale) {
    // High above the level, which then lies beyond the far plane: around the player, sky.
    place(*player, {0.0f, 1000.0f, 0.0f});
    followPlayer();
    Overlay overlay(context->window(), findOverlayFont());
    OverlayView view;
    view.showHud = true;
    view.hud.playStarted = true;
    view.hud.killCount = 7;
    view.hud.killsToWin = 20;
    view.hud.playSeconds = 83.0;
    SceneScaler scaler;
    const auto withOverlay = [&](const ResolutionOptions& resolution) {
        // A new ImGui window takes a frame to measure itself before it shows.
        for (int i = 0; i < 3; ++i) {
            drawFrame(scaler, resolution);
            overlay.draw(view);
        }
        return readWindow();
    };
    const Rgb full = withOverlay({});
    const Rgb half = withOverlay({0.5f, false, 60});
    drawFrame(scaler, {0.5f, false, 60});
    const Rgb halfAlone = readWindow();

    // The top left corner holds the kills and the clock; the player is in the middle.
    int panelPixels = 0;
    for (int y = kHeight * 2 / 3; y < kHeight; ++y) {
        for (int x = 0; x < kWidth / 3; ++x) {
            const auto i = static_cast<std::size_t>((y * kWidth + x) * 3);
            ASSERT_EQ(half[i], full[i]) << x << ", " << y;
            ASSERT_EQ(half[i + 1], full[i + 1]) << x << ", " << y;
            ASSERT_EQ(half[i + 2], full[i + 2]) << x << ", " << y;
            panelPixels += half[i] != halfAlone[i];
        }
    }
    EXPECT_GT(panelPixels, 1000) << "the panel showed";
}

// A smaller scene casts its shadows from a smaller part of the shadow map: the shadow still
// falls where it falls at the full scale.
TEST_F(SceneScalerTest, ShadowsFallInThePlacesOfTheFullScaleAtEveryScale) {
    addPlayer(shadowScene::kPlayerPlace);
    addBlock(shadowScene::kBlockPlace);
    const glm::vec3 shadowedFloor = shadowScene::kShadowedFloor;
    const glm::vec3 litFloor = shadowScene::kLitFloor;

    SceneScaler scaler;
    drawFrame(scaler, {});
    const float fullShadowed = patchBrightness(shadowedFloor);
    const float fullLit = patchBrightness(litFloor);
    ASSERT_LT(fullShadowed, fullLit * 0.8f);
    for (const float scale : {0.5f, 0.25f}) {
        drawFrame(scaler, {scale, false, 60});
        EXPECT_NEAR(patchBrightness(shadowedFloor), fullShadowed, fullLit * 0.1f) << scale;
        EXPECT_NEAR(patchBrightness(litFloor), fullLit, fullLit * 0.1f) << scale;
    }
}

// Beyond the part the depth pass draws, the map must compare as its border does (lit), also
// after a frame that drew a larger part: nothing of an earlier frame's shadows may linger
// there while dynamic resolution moves the part up and down.
TEST_F(SceneScalerTest, TheShadowMapBeyondTheDrawnPartHoldsTheBordersDepth) {
    const GLsizei size = gpu->shadowMap.size;
    std::vector<float> depth(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (const float share : {1.0f, 0.25f, 0.5f, 0.3f, 0.6f, 0.25f}) {
        RenderOptions options = windowOptions();
        options.shadowShare = share;
        renderFrame(*gpu, options);
        // Read back without it, the map can still show an earlier frame on this driver.
        glFinish();
        glBindTexture(GL_TEXTURE_2D, gpu->shadowMap.depthTexture.get());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        const GLsizei side = shadowSideOf(size, share);
        int drawn = 0;
        int beyondNotCleared = 0;
        for (GLsizei y = 0; y < size; ++y) {
            for (GLsizei x = 0; x < size; ++x) {
                const float d = depth[static_cast<std::size_t>(y) * size + x];
                if (x < side && y < side) {
                    drawn += d < 1.0f;
                } else {
                    beyondNotCleared += d != 1.0f;
                }
            }
        }
        EXPECT_GT(drawn, 0) << "the level shows in the drawn part at share " << share;
        EXPECT_EQ(beyondNotCleared, 0) << "share " << share;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The window resized while dynamic resolution runs: the buffers follow at once, are made
// only in frames whose size changed, and nothing raises a GL error.
TEST_F(SceneScalerTest, BuffersFollowAResizeDuringDynamicResolution) {
    SceneScaler scaler;
    const ResolutionOptions dynamic{0.8f, true, 60};
    const glm::ivec2 sizes[] = {{kWidth, kHeight}, {kWidth / 2, kHeight}, {200, 300}};
    int made = 0;
    for (const glm::ivec2& size : sizes) {
        // A slow machine: after five slow frames the scale goes down inside the buffers, and
        // the next frame is drawn smaller.
        for (int frame = 0; frame < 6; ++frame) {
            drawFrame(scaler, dynamic, size);
            scaler.frameTook(0.05);
        }
        ++made;
        EXPECT_EQ(scaler.buffersMade(), made);
        EXPECT_EQ(scaler.bufferSize(), scaledSize(size, 0.8f));
        EXPECT_LT(scaler.scale(), 0.8f);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0) << "the overlay draws into the window";
}

}  // namespace
