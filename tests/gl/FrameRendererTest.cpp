#include <cstdlib>

#include "gl/RenderTestScene.h"

namespace {

using shadowScene::kBlockPlace;
using shadowScene::kLitFloor;
using shadowScene::kPlayerPlace;
using shadowScene::kShadowedFloor;

const Pixel kClearPixel{225, 209, 244};

bool near(const Pixel& a, const Pixel& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool isGrey(const Pixel& p) {
    return p.r == p.g && p.g == p.b;
}

// Only contours are drawn pure black: every lit surface keeps at least the ambient half of
// its colour.
bool isContourBlack(const Pixel& p) {
    return p.brightest() <= 8;
}

// The player's colour (132, 213, 219) is the only one in the scene with less red than green:
// the clear colour, the level and the enemy cube all have more.
bool looksLikePlayer(const Pixel& p) {
    return p.r + 20 < p.g && p.r + 20 < p.b;
}

class RenderFrameTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        addLevel();
        addPlayer(kPlayerPlace);
    }

    int countContourPixels() const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (const Pixel& p : readRow(y)) {
                count += isContourBlack(p) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(RenderFrameTest, SkyShowsTheClearColourAndThePlayerItsOwn) {
    render();
    // The start camera looks slightly down; the top rows lie well above the boundary walls.
    for (const int x : {0, kWidth / 2, kWidth - 1}) {
        EXPECT_TRUE(near(readPixel(x, kHeight - 1), kClearPixel, 1)) << readPixel(x, kHeight - 1);
    }
    const glm::ivec2 centre = pixelOf(kPlayerPlace);
    const Pixel cube = readPixel(centre.x, centre.y);
    EXPECT_TRUE(looksLikePlayer(cube)) << cube;
    EXPECT_FALSE(near(cube, kClearPixel, 30)) << cube;
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(RenderFrameTest, FloorBehindTheBlockFromTheLightIsDarkerThanOpenFloor) {
    const ModelInstance* block = addBlock(kBlockPlace);
    // The fixture's geometry, checked with the real collision world: the light reaches the
    // open point but meets the block on its way to the other, and the eye sees both.
    ASSERT_EQ(firstHit(light.position, kShadowedFloor + glm::vec3(0.0f, 0.01f, 0.0f)),
              block->collisionObject.get());
    ASSERT_EQ(firstHit(light.position, kLitFloor + glm::vec3(0.0f, 0.01f, 0.0f)), nullptr);
    ASSERT_EQ(firstHit(eyePosition(), kShadowedFloor + glm::vec3(0.0f, 0.01f, 0.0f)), nullptr);
    ASSERT_EQ(firstHit(eyePosition(), kLitFloor + glm::vec3(0.0f, 0.01f, 0.0f)), nullptr);

    render();
    const float shadowed = patchBrightness(kShadowedFloor);
    const float lit = patchBrightness(kLitFloor);
    EXPECT_LT(shadowed, lit * 0.8f) << "shadowed " << shadowed << ", lit " << lit;

    // Without the block both points get the same light.
    instanceList.remove(block);
    render();
    EXPECT_NEAR(patchBrightness(kShadowedFloor), patchBrightness(kLitFloor), lit * 0.15f);
}

TEST_F(RenderFrameTest, ContoursOutlineThePlayerOnlyWhenSwitchedOn) {
    const glm::ivec2 centre = pixelOf(kPlayerPlace);
    settings.drawContours = true;
    render();
    // Walking out from the cube's centre, the first black pixel on either side is its outline.
    const std::vector<Pixel> row = readRow(centre.y);
    int left = centre.x;
    while (left > 0 && !isContourBlack(row[left])) {
        --left;
    }
    int right = centre.x;
    while (right < kWidth - 1 && !isContourBlack(row[right])) {
        ++right;
    }
    ASSERT_TRUE(isContourBlack(row[left]) && isContourBlack(row[right]));
    // The outline is pushed a little out from the faces, so it may stand a pixel or two off
    // the cube, but no further.
    const auto playerWithin = [&row](int from, int step) {
        for (int i = 1; i <= 4; ++i) {
            if (looksLikePlayer(row[from + i * step])) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(playerWithin(left, 1));
    EXPECT_TRUE(playerWithin(right, -1));
    EXPECT_FALSE(playerWithin(left, -1));
    EXPECT_FALSE(playerWithin(right, 1));

    settings.drawContours = false;
    render();
    EXPECT_EQ(countContourPixels(), 0);
}

TEST_F(RenderFrameTest, DebugViewShowsTheShadowMapInTheLowerLeftCornerOnlyWhenSwitchedOn) {
    constexpr int kCorner = 256;
    // Straight ahead of the light and below its axis: its far faces, 9 units from the light,
    // fill the map around (0.5, 0.375). Beside it the map holds no faces turned away from
    // the light and stays at the far depth.
    addBlock({-40.0f, 1.0f, 40.0f});
    settings.showShadowMap = true;
    render();
    for (const glm::ivec2& inside : {glm::ivec2(0, 0), glm::ivec2(128, 96), glm::ivec2(255, 255),
                                     glm::ivec2(10, 250), glm::ivec2(250, 10)}) {
        EXPECT_TRUE(isGrey(readPixel(inside.x, inside.y))) << inside.x << ", " << inside.y;
    }
    EXPECT_LT(readPixel(128, 96).brightest(), 64) << readPixel(128, 96);
    EXPECT_GT(readPixel(20, 20).brightest(), 192) << readPixel(20, 20);
    // The scene shows again right beside the corner.
    EXPECT_FALSE(isGrey(readPixel(kCorner + 4, 20)));
    EXPECT_FALSE(isGrey(readPixel(20, kCorner + 4)));

    settings.showShadowMap = false;
    render();
    EXPECT_FALSE(isGrey(readPixel(128, 96)));
    EXPECT_FALSE(isGrey(readPixel(255, 255)));
}

TEST_F(RenderFrameTest, HitPlayerVanishesUnlessGodModeKeepsIt) {
    const glm::ivec2 centre = pixelOf(kPlayerPlace);
    player->setHit(true);
    render();
    EXPECT_FALSE(looksLikePlayer(readPixel(centre.x, centre.y))) << readPixel(centre.x, centre.y);

    settings.godMode = true;
    render();
    EXPECT_TRUE(looksLikePlayer(readPixel(centre.x, centre.y))) << readPixel(centre.x, centre.y);
}

// After game over the light's range is 0: the frame still renders, lit by the ambient term.
TEST_F(RenderFrameTest, GameOverLightStillRendersTheScene) {
    light.range = 0.0f;
    render();
    const glm::ivec2 centre = pixelOf(kPlayerPlace);
    EXPECT_TRUE(looksLikePlayer(readPixel(centre.x, centre.y))) << readPixel(centre.x, centre.y);
    EXPECT_TRUE(near(readPixel(0, kHeight - 1), kClearPixel, 1));
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

}  // namespace
