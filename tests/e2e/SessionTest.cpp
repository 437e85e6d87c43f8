// Whole sessions of the real game: the win with its celebration, and the game over. In the
// sanitizer build (MM_SANITIZE) the game is instrumented: any report of AddressSanitizer,
// LeakSanitizer or UndefinedBehaviorSanitizer fails the session, naming our frames in it.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"
#include "e2e/support/SanitizerReport.h"

using namespace std::chrono_literals;

namespace {

// A small window keeps frames quick under the sanitizers: at a few frames a second bullets
// step past the player. The window sits at the top left of the screen.
const std::string kSmallWindow = "screenWidth=480\nscreenHeight=270\nshadowMapSize=512\n";
// The lower third of that window shows the floor around the player, lit by the light that
// follows it. From the game over on the light's range is 0 and only ambient light is left,
// which never makes a pixel there this bright.
const std::string kFloorRegion = "480x90+0+180";
constexpr double kLitFloor = 0.6;

// Start-up and play run much slower under the sanitizers, and slower still on a busy machine.
constexpr auto kStartLimit = 120s;
constexpr auto kGameOverLimit = 150s;

// Polls the floor until it is lit (or dark) or the limit passes or the game ends; returns
// the brightest pixel last seen there, below 0 when no screenshot could be taken.
double watchFloor(GameRun& game, bool lit, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    double brightest = -1.0;
    while (std::chrono::steady_clock::now() < deadline && game.isRunning()) {
        brightest = game.brightest(kFloorRegion);
        if (brightest >= 0.0 && (brightest >= kLitFloor) == lit) {
            break;
        }
        std::this_thread::sleep_for(500ms);
    }
    return brightest;
}

void expectCleanEnd(const GameResult& result) {
    const std::vector<std::string> findings = sanitizerFindings(result.err);
    EXPECT_TRUE(findings.empty()) << "The sanitizers found, in our frames:\n"
                                  << joinLines(findings) << "\nThe game's standard error:\n"
                                  << result.err;
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err.find("OpenGL Error"), std::string::npos) << result.err;
}

}  // namespace

TEST(Session, WinAndCelebrationEndCleanly) {
    GameRun game({.config = "killsToWin=0\n"});
    game.start();
    ASSERT_TRUE(game.waitForOutput("YOU WON!!! TIME: ", kStartLimit)) << game.currentErrors();
    // Celebratory enemies appear every 0.4 s and burst at once; play among them.
    game.holdKey("w", 0.5);
    game.moveMouse(150, 0);
    game.click();
    game.holdKey("space", 0.3);
    game.holdKeys({"s", "a"}, 0.4);
    game.click();
    std::this_thread::sleep_for(2s);
    const GameResult result = game.quit(60s);

    expectCleanEnd(result);
    EXPECT_EQ(result.out.find("YOU WON!!! TIME: "), result.out.rfind("YOU WON!!! TIME: "));
}

TEST(Session, GameOverEndsCleanly) {
    // A hundred enemies find the player within seconds of the first control.
    GameRun game({.config = kSmallWindow + "numEnemies=100\nkillsToWin=1000\n"});
    game.start();
    ASSERT_GE(watchFloor(game, true, kStartLimit), kLitFloor) << "the game drew no lit floor\n"
                                                              << game.currentErrors();
    // Firing starts play and keeps the player where it is. Held until the game is over: a
    // short press could fall between two slow frames, and without a first control the
    // enemies never act.
    game.buttonDown();
    const double floor = watchFloor(game, false, kGameOverLimit);
    game.buttonUp();
    ASSERT_TRUE(floor >= 0.0 && floor < kLitFloor)
        << "the player was never hit: the floor is still lit at " << floor << "\n"
        << game.currentErrors();
    // The controls are inert now, the mouse still turns the view.
    game.holdKey("d", 0.3);
    game.holdKey("space", 0.3);
    game.moveMouse(-150, 30);
    std::this_thread::sleep_for(1s);
    const GameResult result = game.quit(60s);

    expectCleanEnd(result);
}
