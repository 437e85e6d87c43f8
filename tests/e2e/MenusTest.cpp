// The on-screen display, restart and pause of the real game, driven with real keys in a
// virtual display of its own.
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

}  // namespace
