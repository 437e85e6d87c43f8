#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"
#include "e2e/support/ResidentMemory.h"
#include "support/Occurrences.h"

using namespace std::chrono_literals;

TEST(Gameplay, KillTargetOfZeroWinsInTheFirstFrameAndOnlyOnce) {
    GameRun game({.config = "killsToWin=0\n"});
    game.start();
    ASSERT_TRUE(game.waitForOutput("YOU WON!!! TIME: ", 60s)) << game.currentErrors();
    // Play on for a while: the celebration must not announce the win again.
    game.holdKey("w", 0.5);
    game.click();
    std::this_thread::sleep_for(2s);
    const GameResult result = game.quit();

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(occurrences(result.out, "YOU WON!!! TIME: "), 1u) << result.out;
}

TEST(Gameplay, ScriptedGameReportsNoGlErrors) {
    GameRun game({.config = "godMode=1\nshowShadowMap=1\n"});
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    game.holdKey("w", 0.6);
    game.moveMouse(120, 0);
    game.holdKey("a", 0.4);
    game.holdKey("space", 0.3);
    game.click();
    game.holdKeys({"s", "d"}, 0.4);
    game.click();
    std::this_thread::sleep_for(1s);
    const GameResult result = game.quit();

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err.find("OpenGL Error"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("Collision with unkown type"), std::string::npos);
}

TEST(Gameplay, AMinuteOfCelebrationKeepsMemoryFlat) {
    // Once won, an enemy is spawned and burst every 0.4 s for as long as the game runs.
    GameRun game({.config = "killsToWin=0\n"});
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    game.holdKey("w", 0.3);
    // Let the allocator and the driver reach their working size first.
    std::this_thread::sleep_for(10s);
    const long settled = game.residentKilobytes();
    std::this_thread::sleep_for(50s);
    const long later = game.residentKilobytes();
    const GameResult result = game.quit();

    ASSERT_EQ(result.exitStatus, 0) << result.err;
    expectResidentMemoryFlat({settled, "10s"}, {later, "60s"}, "during the celebration");
}
