#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"

using namespace std::chrono_literals;

namespace {

// The screen of the game's virtual display (GameRun).
constexpr int kMonitorWidth = 1280;
constexpr int kMonitorHeight = 720;

// What every run must show, however it ended: no signal, no hang, whole lines.
void expectCleanEnd(const GameResult& result) {
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.crashed) << result.err;
    EXPECT_TRUE(result.err.empty() || result.err.back() == '\n') << result.err;
    EXPECT_TRUE(result.out.empty() || result.out.back() == '\n') << result.out;
}

// Starts the game with the configuration; when it is expected to play, uses the controls
// for a moment and quits with Escape. Keys are held for seconds: at the top of the shadow
// map's range the software renderer takes most of a second per frame, and the game only
// sees a key that is down when it polls.
GameResult run(const std::string& config, bool plays) {
    GameRun game({.config = config});
    game.start();
    if (!plays) {
        return game.finish(60s);
    }
    EXPECT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    game.holdKeys({"w"}, 2.0);
    game.click(2.0);
    game.holdKey("Escape", 3.0);
    return game.finish(60s);
}

struct ExtremeCase {
    const char* config;
    const char* err;  // the whole of standard error, as a regular expression
    int status;
};

// Clamped values play; only a window side below 1, which no window can have, is refused.
// The lines come in the order the limits apply: those known before the window, then the
// monitor's, then GL's.
TEST(SettingLimits, ExtremeSettingsAreClampedOrRefusedWithTheKeyNamed) {
    const ExtremeCase cases[] = {
        {"numEnemies=16383\nparticleCount=429496730\n",
         R"(numEnemies=16383 is out of range \[0, (\d+)\]; using \1
particleCount=429496730 is out of range \[0, (\d+)\]; using \2
)",
         0},
        {"numEnemies=99999999999\nparticleCount=1000000\nparticleTTL=-150\n",
         R"(numEnemies=99999999999 is out of range \[0, (\d+)\]; using \1
particleCount=1000000 is out of range \[0, (\d+)\]; using \2
particleTTL=-150 is out of range \[0, \d+\]; using 0
)",
         0},
        {"shadowMapSize=0\n", R"(shadowMapSize=0 is out of range \[1, \d+\]; using 1
)",
         0},
        {"shadowMapSize=sharp\n", R"(shadowMapSize=sharp is not a number; using 1
)",
         0},
        {"shadowMapSize=1073741824\nscreenWidth=65536\nscreenHeight=100000\n",
         R"(screenHeight=100000 is out of range \[1, 720\]; using 720
screenWidth=65536 is out of range \[1, 1280\]; using 1280
shadowMapSize=1073741824 is out of range \[1, (\d+)\]; using \1
)",
         0},
        {"fullscreen=1\nscreenWidth=99999\n",
         R"(screenWidth=99999 is out of range \[1, (\d+)\]; using \1
)",
         0},
        {"screenHeight=0\n", R"(screenHeight=0 is below 1: no window can have it
Failed to open window
GLFW: Invalid window size 1280x0
)",
         255},
        {"screenWidth=-99999999999\n",
         R"(screenWidth=-99999999999 is below 1: no window can have it
Failed to open window
GLFW: Invalid window size -2147483648x720
)",
         255},
    };
    for (const ExtremeCase& c : cases) {
        SCOPED_TRACE(c.config);
        const GameResult result = run(c.config, c.status == 0);

        expectCleanEnd(result);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        EXPECT_TRUE(std::regex_match(result.err, std::regex(c.err))) << result.err;
    }
}

// The top of every range as the game reports it when asked for far more.
std::map<std::string, std::string> topsReported(const std::string& err) {
    const std::regex clamp(R"((\w+)=\d+ is out of range \[\d+, (\d+)\]; using \d+\n)");
    std::map<std::string, std::string> tops;
    for (std::sregex_iterator it(err.begin(), err.end(), clamp), end; it != end; ++it) {
        tops[(*it)[1]] = (*it)[2];
    }
    return tops;
}

std::string configOf(const std::map<std::string, std::string>& values) {
    std::string config;
    for (const auto& [key, value] : values) {
        config += key + "=" + value + "\n";
    }
    return config;
}

// Both ends of every range play without a word on standard error. The tops are what the
// game itself reports, since the shadow map's depends on the driver.
TEST(SettingLimits, TheEndsOfEveryRangePlay) {
    const std::vector<std::string> keys{"numEnemies",    "particleCount", "particleTTL",
                                        "shadowMapSize", "screenWidth",   "screenHeight"};
    std::map<std::string, std::string> huge;
    for (const std::string& key : keys) {
        huge[key] = "2147483647";
    }
    const GameResult asked = run(configOf(huge), true);
    expectCleanEnd(asked);
    EXPECT_EQ(asked.exitStatus, 0) << asked.err;
    const std::map<std::string, std::string> tops = topsReported(asked.err);
    ASSERT_EQ(tops.size(), keys.size()) << asked.err;
    EXPECT_EQ(tops.at("screenWidth"), std::to_string(kMonitorWidth));
    EXPECT_EQ(tops.at("screenHeight"), std::to_string(kMonitorHeight));

    const std::map<std::string, std::string> lows{
        {"numEnemies", "0"},    {"particleCount", "0"}, {"particleTTL", "0"},
        {"shadowMapSize", "1"}, {"screenWidth", "1"},   {"screenHeight", "1"},
    };
    for (const auto& ends : {tops, lows}) {
        const std::string config = configOf(ends);
        SCOPED_TRACE(config);
        const GameResult result = run(config, true);

        expectCleanEnd(result);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
