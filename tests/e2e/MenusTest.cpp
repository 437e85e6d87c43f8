// The on-screen display, restart and pause of the real game, driven with real keys in a
// virtual display of its own.
#include <signal.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"
#include "e2e/support/ResidentMemory.h"
#include "support/Occurrences.h"

using namespace std::chrono_literals;

namespace {

// A screenshot as ImageMagick writes a binary PPM: "P6", width, height, the largest value
// (65535 on a 24-bit display: two bytes a sample, most significant first), then RGB rows.
// Kept at eight bits a sample.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool operator==(const Screenshot&) const = default;
};

Screenshot take(GameRun& game, const std::string& name) {
    const std::filesystem::path file = game.directory() / (name + ".ppm");
    game.screenshot(file);
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Screenshot shot;
    in >> magic >> shot.width >> shot.height >> maximum;
    in.get();
    const std::size_t samples = static_cast<std::size_t>(shot.width) * shot.height * 3;
    const std::size_t bytesPerSample = maximum > 255 ? 2 : 1;
    std::vector<std::uint8_t> raw(samples * bytesPerSample);
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    EXPECT_TRUE(magic == "P6" && in) << "unreadable screenshot " << file;
    shot.rgb.resize(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        shot.rgb[i] = raw[i * bytesPerSample];
    }
    return shot;
}

// Pixels of the win banner's gold, which nothing in the scene has.
int goldPixels(const Screenshot& shot) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < shot.rgb.size(); i += 3) {
        const int r = shot.rgb[i];
        const int g = shot.rgb[i + 1];
        const int b = shot.rgb[i + 2];
        count += r > 225 && g > 185 && g < 240 && b < 130 ? 1 : 0;
    }
    return count;
}

constexpr const char* kWinLine = "YOU WON!!! TIME: ";

TEST(Menus, WinBannerShowsOnlyWithTheDisplay) {
    int gold[2] = {};
    for (const int showHud : {0, 1}) {
        SCOPED_TRACE(showHud);
        GameRun game({.config = "killsToWin=0\nshowHud=" + std::to_string(showHud) + "\n"});
        game.start();
        ASSERT_TRUE(game.waitForOutput(kWinLine, 60s)) << game.currentErrors();
        // A new window of the display measures itself in its first frames.
        std::this_thread::sleep_for(1s);
        gold[showHud] = goldPixels(take(game, "won"));
        const GameResult result = game.quit();
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(occurrences(result.out, kWinLine), 1u) << result.out;
    }
    EXPECT_EQ(gold[0], 0);
    EXPECT_GT(gold[1], 200) << "no \"YOU WON\" banner";
}

// Held for half a second, R starts one new game, which wins again in its first frame and
// prints the win line a second time, and no more.
TEST(Menus, HoldingRAfterTheWinStartsOneNewGame) {
    GameRun game({.config = "killsToWin=0\n"});
    game.start();
    ASSERT_TRUE(game.waitForOutput(kWinLine, 60s)) << game.currentErrors();
    std::this_thread::sleep_for(500ms);
    const std::string firstGame = game.currentOutput();
    game.holdKey("r", 0.5);
    std::this_thread::sleep_for(1s);
    const GameResult result = game.quit();

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(occurrences(result.out, kWinLine), 2u) << result.out;
    // The new game's only line is its win: no model, texture or shader is read again.
    ASSERT_EQ(result.out.substr(0, firstGame.size()), firstGame);
    EXPECT_EQ(result.out.substr(firstGame.size()).rfind(kWinLine, 0), 0u)
        << result.out.substr(firstGame.size());
    EXPECT_EQ(occurrences(result.out.substr(firstGame.size()), "\n"), 1u);
}

TEST(Menus, PFreezesTheSceneAndPAgainResumesIt) {
    // Enemies move and shoot once play has started; god mode keeps the game from ending.
    GameRun game({.config = "godMode=1\nshowHud=0\n"});
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    game.holdKey("w", 0.3);
    std::this_thread::sleep_for(1s);
    game.holdKey("p", 0.5);
    std::this_thread::sleep_for(1s);
    const Screenshot paused = take(game, "paused");
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(take(game, "paused-later") == paused) << "the scene moved while paused";

    game.holdKey("p", 0.5);
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(take(game, "resumed") == paused) << "the scene did not resume";
    const GameResult result = game.quit();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out.find("YOU WON"), std::string::npos);
}

TEST(Menus, TwentyRestartsKeepMemoryFlat) {
    GameRun game({.config = "killsToWin=0\n"});
    game.start();
    ASSERT_TRUE(game.waitForOutput(kWinLine, 60s)) << game.currentErrors();
    long settled = 0;
    for (int restart = 1; restart <= 20; ++restart) {
        game.holdKey("r", 0.5);
        // Each new game announces its win in its first frame.
        for (int wait = 0; wait < 100 && occurrences(game.currentOutput(), kWinLine) <
                                             static_cast<std::size_t>(restart + 1);
             ++wait) {
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_EQ(occurrences(game.currentOutput(), kWinLine),
                  static_cast<std::size_t>(restart + 1));
        // The key is polled once a frame: a release and a new press within one frame would
        // read as one held key, and a loaded machine draws only a few frames a second.
        std::this_thread::sleep_for(1s);
        if (restart == 2) {
            settled = game.residentKilobytes();
        }
    }
    const long after = game.residentKilobytes();
    const GameResult result = game.quit();

    ASSERT_EQ(result.exitStatus, 0) << result.err;
    expectResidentMemoryFlat({settled, "2 restarts"}, {after, "20 restarts"}, "with the restarts");
}

// The pause menu's rows at the shipped 1280 x 720, in window coordinates: Resume, New game,
// Restart (just over the window's centre), Options, Records and Quit; a question asked by
// Restart or Quit puts "Yes" on the first row and "No" on the second.
constexpr int kMenuX = 640;
constexpr int kFirstRow = 298;
constexpr int kRestartRow = 366;

std::string firstWindow(GameRun& game, const std::string& name) {
    std::string found;
    for (int attempt = 0; attempt < 50 && found.empty(); ++attempt) {
        found = game.xdotoolOutput({"search", "--name", name});
        if (found.empty()) {
            std::this_thread::sleep_for(100ms);
        }
    }
    return found.substr(0, found.find('\n'));
}

// A loaded machine draws a few frames a second; every step waits for several.
void settle() {
    std::this_thread::sleep_for(1500ms);
}

// The click that gives the window back its focus lands on Restart, under the centre; it only
// focuses. Restart then asks once, so neither that click nor a double click on Restart starts
// a new game; a yes to the question does, once. Each new game of killsToWin=0 announces its
// win in its first frame.
TEST(Menus, TheFocusingClickAndADoubleClickRestartNothingAndRestartAsksOnce) {
    GameRun game({.config = "killsToWin=0\n"});
    game.start();
    ASSERT_TRUE(game.waitForOutput(kWinLine, 60s)) << game.currentErrors();
    const std::string window = firstWindow(game, "Marble Meadow");
    const auto clickAt = [&](int row, const std::vector<std::string>& click) {
        game.xdotoolOutput(
            {"mousemove", "--window", window, std::to_string(kMenuX), std::to_string(row)});
        std::vector<std::string> arguments{"click"};
        arguments.insert(arguments.end(), click.begin(), click.end());
        arguments.push_back("1");
        game.xdotoolOutput(arguments);
        settle();
    };

    const int other = game.startInDisplay({"xmessage", "-geometry", "300x100+960+600", "other"});
    const std::string otherWindow = firstWindow(game, "xmessage");
    ASSERT_FALSE(otherWindow.empty()) << "the second window did not appear";
    game.xdotoolOutput({"windowfocus", "--sync", otherWindow});
    settle();
    // The focus comes back with a click on Restart, as a click-to-focus desktop gives it.
    game.xdotoolOutput({"windowfocus", "--sync", window});
    clickAt(kRestartRow, {});
    // Had that click chosen Restart, this would say yes; as it is, it resumes the game.
    clickAt(kFirstRow, {});
    EXPECT_EQ(occurrences(game.currentOutput(), kWinLine), 1u) << "the focusing click restarted";

    game.holdKey("p", 0.5);
    settle();
    clickAt(kRestartRow, {"--repeat", "2", "--delay", "80"});
    EXPECT_EQ(occurrences(game.currentOutput(), kWinLine), 1u) << "a double click restarted";

    // Resumed and paused again, the menu is back as it was; Restart asks, yes restarts.
    game.holdKey("p", 0.5);
    settle();
    game.holdKey("p", 0.5);
    settle();
    clickAt(kRestartRow, {});
    EXPECT_EQ(occurrences(game.currentOutput(), kWinLine), 1u) << "Restart did not ask";
    clickAt(kFirstRow, {});
    for (int wait = 0; wait < 50 && occurrences(game.currentOutput(), kWinLine) < 2; ++wait) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(occurrences(game.currentOutput(), kWinLine), 2u) << "the yes did not restart";

    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
    const GameResult result = game.quit();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
}

}  // namespace
