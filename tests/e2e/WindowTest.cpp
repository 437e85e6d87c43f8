#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"

using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// Room for the largest window of these tests.
const std::string kLargeScreen = "1920x1080x24";

std::string gameWindow(GameRun& game) {
    const std::string found = game.xdotoolOutput({"search", "--name", "Marble Meadow"});
    return found.substr(0, found.find('\n'));
}

// A loaded machine may take seconds over a window's first frames at a new size, the overlay's
// included; a wrong viewport or aspect never comes to match, however long it is given.
constexpr int kScreenshotAttempts = 20;

}  // namespace

// Before the first control nothing in the scene moves, so a window resized to a size shows
// exactly the frame of a window opened at that size: the same horizon, centred, filling the
// window with the same aspect, nothing stretched or left blank, and the view not turned by
// the cursor that mouse look left at the old centre (outside the window at 320 x 240).
TEST(Window, ResizedWindowDrawsWhatAWindowOpenedAtThatSizeDraws) {
    GameRun game({.screen = kLargeScreen});
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    const std::string window = gameWindow(game);

    const struct {
        int width;
        int height;
    } sizes[] = {{800, 600}, {1600, 900}, {320, 240}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        game.xdotoolOutput({"windowsize", "--sync", window, std::to_string(size.width),
                            std::to_string(size.height)});
        // A game opened at the size and never resized: what the resized window must show.
        GameRun opened({.config = "screenWidth=" + std::to_string(size.width) +
                                  "\nscreenHeight=" + std::to_string(size.height) + "\n",
                        .screen = kLargeScreen});
        opened.start();
        ASSERT_TRUE(opened.waitUntilPlaying()) << opened.currentErrors();

        const fs::path resizedShot = game.directory() / ("resized-" + name + ".png");
        const fs::path openedShot = game.directory() / ("opened-" + name + ".png");
        // The software renderer may settle an edge pixel differently in another process; a
        // wrong viewport or aspect moves most of the picture.
        const long tolerated = size.width * size.height / 1000;
        long differing = -1;
        for (int attempt = 0;
             attempt < kScreenshotAttempts && (differing < 0 || differing > tolerated); ++attempt) {
            std::this_thread::sleep_for(500ms);
            game.screenshot(resizedShot);
            opened.screenshot(openedShot);
            differing = differingPixels(resizedShot, openedShot, size.width, size.height);
        }
        EXPECT_GE(differing, 0);
        EXPECT_LE(differing, tolerated) << "compare " << resizedShot << " with " << openedShot;
        const GameResult openedResult = opened.quit();
        EXPECT_EQ(openedResult.exitStatus, 0) << openedResult.err;
    }
    const GameResult result = game.quit();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err.find("OpenGL Error"), std::string::npos) << result.err;
}

TEST(Window, F11AndAltEnterToggleFullscreenAndBack) {
    GameRun game({.screen = kLargeScreen});
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    const std::string window = gameWindow(game);
    // xdotool prints "Geometry: WIDTHxHEIGHT" on a line of its own. The software renderer
    // may take a while over a frame of the whole screen, so the size is waited for.
    const auto geometryBecomes = [&](const std::string& expected) {
        std::string geometry;
        for (int attempt = 0; attempt < 100 && geometry != expected; ++attempt) {
            std::this_thread::sleep_for(100ms);
            const std::string text = game.xdotoolOutput({"getwindowgeometry", window});
            const std::size_t start = text.find("Geometry: ") + 10;
            geometry = text.substr(start, text.find('\n', start) - start);
        }
        return geometry;
    };
    EXPECT_EQ(geometryBecomes("1280x720"), "1280x720");
    game.tapKey("F11");
    EXPECT_EQ(geometryBecomes("1920x1080"), "1920x1080");
    game.tapKey("alt+Return");
    EXPECT_EQ(geometryBecomes("1280x720"), "1280x720");
    const GameResult result = game.quit();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err.find("OpenGL Error"), std::string::npos) << result.err;
}
