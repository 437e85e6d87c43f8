// Whole frames against committed pictures: rendering may get faster, but the picture must stay.
// A frame of the shipped settings, multisampled as the game's window asks, may differ from its
// reference by more than 5/255 in some channel on at most 0.1% of the pixels. The references
// in tests/data/frames were rendered by this test with MM_WRITE_REFERENCE_FRAMES=1 set, on
// the software renderer the tests run on (Mesa llvmpipe, which gives 4 samples when asked
// for 2); another driver rasterises edges and filters differently and needs its own.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "play/Controls.h"
#include "play/FrameUpdate.h"
#include "platform/InputSource.h"
#include "support/ScriptedInput.h"
#include "config/Settings.h"
#include "game/Enemy.h"
#include "game/InstanceList.h"
#include "game/Player.h"
#include "game/Rules.h"
#include "gl/RenderTestScene.h"
#include "particles/ParticleSystem.h"
#include "render/Light.h"

namespace {

constexpr int kWidth = RenderSceneTest::kWidth;
constexpr int kHeight = RenderSceneTest::kHeight;
constexpr int kSamples = 2;
constexpr int kChannelTolerance = 5;
// At most one pixel in a thousand may be off by more than the tolerance.
constexpr int kMaxOffPixelsPerThousand = 1;
// A small feature of the picture, such as the reticle (about 200 pixels here), lies below
// that share; it would be lost in one place, though, while rounding differences scatter. So
// no 16 x 16 tile may hold more than a quarter of the off pixels that the whole frame may.
constexpr int kTileSize = 16;
constexpr int kMaxOffPixelsPerTile = kWidth * kHeight * kMaxOffPixelsPerThousand / 1000 / 4;
const glm::vec3 kPlayerRest{-40.0f, 0.0f, 40.0f};

using Rgb = std::vector<std::uint8_t>;

std::string referencePath(const std::string& name) {
    return "tests/data/frames/" + name + ".png";
}

// The window's pixels, top row first, as an image file stores them.
Rgb readFrame() {
    Rgb bottomUp(static_cast<std::size_t>(kWidth * kHeight * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    Rgb topDown(bottomUp.size());
    const std::size_t row = kWidth * 3;
    for (int y = 0; y < kHeight; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>((kHeight - 1 - y) * row));
    }
    return topDown;
}

struct Difference {
    int offPixels = 0;
    int largest = 0;
    int mostOffInATile = 0;
};

Difference compare(const Rgb& frame, const Rgb& reference) {
    Difference difference;
    const int tilesAcross = (kWidth + kTileSize - 1) / kTileSize;
    std::vector<int> offInTile(
        static_cast<std::size_t>(tilesAcross * ((kHeight + kTileSize - 1) / kTileSize)));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto i = static_cast<std::size_t>((y * kWidth + x) * 3);
            int pixelLargest = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                pixelLargest = std::max(pixelLargest, std::abs(frame[i + c] - reference[i + c]));
            }
            difference.largest = std::max(difference.largest, pixelLargest);
            if (pixelLargest > kChannelTolerance) {
                ++difference.offPixels;
                int& tile = offInTile[static_cast<std::size_t>(y / kTileSize * tilesAcross +
                                                               x / kTileSize)];
                difference.mostOffInATile = std::max(difference.mostOffInATile, ++tile);
            }
        }
    }
    return difference;
}

// The shipped settings at half their window size each way (the fixture's): the same view,
// and references a quarter of the size.
class FramePictureTest : public RenderSceneTest {
public:
    static void SetUpTestSuite() { setUpScene(kSamples); }

protected:
    // The scene once play has settled: the player at rest where it starts, the enemies of the
    // shipped settings standing where they spawned, the camera where mouse look puts it with
    // the cursor at rest, and the light placed by the frame update.
    void SetUp() override {
        RenderSceneTest::SetUp();
        place(*player, kPlayerRest);
        spawnEnemies(0.0f, gameRules());
        for (ModelInstance* object : instanceList) {
            if (auto* enemy = dynamic_cast<Enemy*>(object)) {
                place(*enemy, {enemy->position.x, 0.0f, enemy->position.z});
            }
        }
        lookAround();
    }

    static void lookAround() {
        ScriptedInput centred;
        input = &centred;
        handleMouseLook();
        input = nullptr;
        followPlayer();
    }

    // Renders a frame and holds it against the reference `name`, or with
    // MM_WRITE_REFERENCE_FRAMES set writes it as the new reference.
    void expectPicture(const std::string& name) {
        render();
        const Rgb frame = readFrame();
        if (std::getenv("MM_WRITE_REFERENCE_FRAMES") != nullptr) {
            ASSERT_NE(stbi_write_png(referencePath(name).c_str(), kWidth, kHeight, 3, frame.data(),
                                     kWidth * 3),
                      0);
            GTEST_SKIP() << "wrote " << referencePath(name);
        }
        int width = 0;
        int height = 0;
        int channels = 0;
        std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
            stbi_load(referencePath(name).c_str(), &width, &height, &channels, 3), stbi_image_free);
        ASSERT_NE(pixels, nullptr) << referencePath(name) << ": " << stbi_failure_reason();
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
        const Rgb reference(pixels.get(), pixels.get() + frame.size());
        const Difference difference = compare(frame, reference);
        std::cout << name << ": " << difference.offPixels << " pixels off by more than "
                  << kChannelTolerance << "/255, at most " << difference.mostOffInATile
                  << " in a tile, largest difference " << difference.largest << "/255\n";
        EXPECT_LE(difference.offPixels * 1000, kWidth * kHeight * kMaxOffPixelsPerThousand);
        EXPECT_LE(difference.mostOffInATile, kMaxOffPixelsPerTile);
    }
};

TEST_F(FramePictureTest, StartFrameKeepsItsPicture) {
    expectPicture("start");
}

// Mid-game: two enemies and a bullet just burst, their debris flown apart for a tenth of a
// second, with the enemies, the reticle and the contours still in view.
TEST_F(FramePictureTest, FightFrameKeepsItsPicture) {
    int bursts = 0;
    for (const ModelInstance* object : instanceList) {
        if (dynamic_cast<const Enemy*>(object) != nullptr && bursts < 2) {
            particleSystem.emitBurst(object->burstSource(), 5 * settings.particleCount, 30);
            ++bursts;
        }
    }
    BurstSource bullet = player->burstSource();
    bullet.position += glm::vec3(0.0f, 1.0f, 14.0f);
    particleSystem.emitBurst(bullet, settings.particleCount, 30);
    particleSystem.update(0.1f, settings.particleTTL);
    ASSERT_GT(particleSystem.size(), 0u);
    expectPicture("fight");
}

}  // namespace
