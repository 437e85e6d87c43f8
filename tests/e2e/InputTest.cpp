#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"

using namespace std::chrono_literals;

namespace fs = std::filesystem;

// A key event of xdotool's `key` is a press and a release within a millisecond, which falls
// between two polls of any frame.
TEST(Input, AnInstantEscapeTapQuitsWithStatusZero) {
    GameRun game;
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    game.tapKey("Escape");
    const GameResult result = game.finish(20s);

    EXPECT_FALSE(result.timedOut) << "the tap was lost";
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err.find("OpenGL Error"), std::string::npos) << result.err;
}

// With another window focused the pointer is that window's: moving it must not turn our
// camera, and taking the focus back must not make the heading jump.
TEST(Input, PointerMovedOverAnotherWindowLeavesTheCameraAlone) {
    GameRun game;
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    const fs::path before = game.directory() / "before.png";
    const fs::path unfocused = game.directory() / "unfocused.png";
    const fs::path refocused = game.directory() / "refocused.png";
    game.screenshot(before);

    // A small window in the bottom right corner; only the screen left of it is compared.
    constexpr int kCompared = 900;
    const int other =
        game.startInDisplay({"xmessage", "-geometry", "300x100+960+600", "another application"});
    std::string otherWindow;
    for (int attempt = 0; attempt < 50 && otherWindow.empty(); ++attempt) {
        std::this_thread::sleep_for(100ms);
        otherWindow = game.xdotoolOutput({"search", "--name", "xmessage"});
    }
    ASSERT_FALSE(otherWindow.empty()) << "the second window did not appear";
    otherWindow = otherWindow.substr(0, otherWindow.find('\n'));
    game.xdotoolOutput({"windowfocus", "--sync", otherWindow});
    game.xdotoolOutput({"mousemove", "100", "100"});
    std::this_thread::sleep_for(300ms);
    game.xdotoolOutput({"mousemove", "1000", "250"});
    std::this_thread::sleep_for(500ms);
    game.screenshot(unfocused);

    const std::string gameWindow = game.xdotoolOutput({"search", "--name", "Marble Meadow"});
    game.xdotoolOutput({"windowfocus", "--sync", gameWindow.substr(0, gameWindow.find('\n'))});
    std::this_thread::sleep_for(1s);
    // Losing the focus paused the game under its dimmed menu; P resumes it, so the picture
    // shows the camera again.
    game.holdKey("p", 0.5);
    std::this_thread::sleep_for(1s);
    game.screenshot(refocused);
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
    const GameResult result = game.quit();

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // A turn of the camera moves most of the picture; a pixel or two may settle differently.
    constexpr long kTolerated = kCompared * 720 / 1000;
    // While unfocused the game is paused and dimmed, so only the resumed picture is held
    // against the first: a turn while away or a jump on return would both show there.
    const long refocusedChange = differingPixels(before, refocused, kCompared, 720);
    EXPECT_TRUE(fs::exists(unfocused));
    EXPECT_GE(refocusedChange, 0);
    EXPECT_LE(refocusedChange, kTolerated) << "the camera turned or the heading jumped";
}
