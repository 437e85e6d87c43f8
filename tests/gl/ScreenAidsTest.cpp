// The screen aids in real frames of the real level: the eye in front of a pillar shows the
// player's cube the pillar hid, and a kill's burst starts white, back in its colour 0.1 s on.
#include <cstdint>
#include <string>
#include <vector>

#include "game/Player.h"
#include "gl/RenderTestScene.h"
#include "play/CameraPull.h"
#include "support/HiddenPlaces.h"
#include "support/StandPlayer.h"

namespace {

class ScreenAidsTest : public RenderSceneTest {
protected:
    // The player resting at `position` with the heading, the camera where mouse look puts it
    // and the light placed by the frame update.
    static void standLitPlayer(const glm::vec3& position, float yaw, float pitch) {
        standPlayer(position, yaw, pitch);
        followPlayer();
    }

    static std::vector<Pixel> wholeFrame() {
        std::vector<Pixel> pixels;
        for (int y = 0; y < kHeight; ++y) {
            const std::vector<Pixel> row = readRow(y);
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
        return pixels;
    }

    // Pixels of the player's cyan, (132, 213, 219) before light and texture: green and blue
    // well above red, which neither the lilac level nor the sky nor the pink enemies have.
    static int playerPixels() {
        int count = 0;
        for (const Pixel& p : wholeFrame()) {
            count += p.g > p.r + 25 && p.b > p.r + 25 ? 1 : 0;
        }
        return count;
    }

    // Pixels close to white in every channel; the sky's lilac has green well below that.
    static int whitePixels() {
        int count = 0;
        for (const Pixel& p : wholeFrame()) {
            count += p.r > 235 && p.g > 235 && p.b > 235 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ScreenAidsTest, EyeInFrontOfAPillarShowsThePlayerItHid) {
    for (int i = 0; i < kHiddenPillars; ++i) {
        const HiddenPlace& c = kHiddenPlaces[i];
        SCOPED_TRACE(c.name);
        standLitPlayer(c.position, c.yaw, c.pitch);
        pullEyeInFrontOfLevel(*collisionWorld, 1.0f / 60.0f, false);
        render();
        const int hidden = playerPixels();
        pullEyeInFrontOfLevel(*collisionWorld, 1.0f / 60.0f, true);
        render();
        const int shown = playerPixels();
        EXPECT_LT(hidden, 20) << "the pillar does not hide the player";
        EXPECT_GT(shown, 500) << "hidden " << hidden;
        pullEyeInFrontOfLevel(*collisionWorld, 1.0f / 60.0f, false);
    }
}

TEST_F(ScreenAidsTest, KillBurstStartsWhiteAndHasItsColourATenthOfASecondOn) {
    standLitPlayer({-40.0f, 0.0f, 40.0f}, 135.0f, 0.0f);
    BurstSource kill = player->burstSource();
    kill.material = enemyMaterial;
    kill.position += glm::vec3(8.0f, 2.0f, -8.0f);
    kill.fromKill = true;
    particleSystem.emitBurst(kill, 50, 40);
    particleSystem.update(0.01f, settings.particleTTL);

    settings.hitFeedback = false;
    render();
    const int whiteWithout = whitePixels();
    settings.hitFeedback = true;
    render();
    const int whiteWith = whitePixels();
    EXPECT_GT(whiteWith, whiteWithout + 200) << whiteWithout;

    // A tenth of a second on, the burst is drawn exactly as without the flash.
    particleSystem.update(0.1f, settings.particleTTL);
    settings.hitFeedback = false;
    render();
    const std::vector<Pixel> without = wholeFrame();
    settings.hitFeedback = true;
    render();
    const std::vector<Pixel> with = wholeFrame();
    int differing = 0;
    for (std::size_t i = 0; i < with.size(); ++i) {
        differing +=
            with[i].r != without[i].r || with[i].g != without[i].g || with[i].b != without[i].b ? 1
                                                                                                : 0;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
