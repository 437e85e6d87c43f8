#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"

using namespace std::chrono_literals;

TEST(Startup, OpensTheWindowAndEscapeEndsTheGameWithStatusZero) {
    GameRun game;
    game.start();
    // Progress lines reach the file while the game runs, not only when it ends.
    ASSERT_TRUE(game.waitForOutput("Opened OpenGL Window.\n", 30s)) << game.currentErrors();
    ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    const GameResult result = game.quit();

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("Opened OpenGL Window.\n"), std::string::npos);
    EXPECT_EQ(result.err.find("OpenGL Error"), std::string::npos) << result.err;
}

TEST(Startup, ImpossibleWindowSizeFailsWithoutWaitingForAKey) {
    for (const char* config : {"screenWidth=0\n", "screenHeight=-5\n"}) {
        SCOPED_TRACE(config);
        GameRun game({.config = config});
        game.start();
        const GameResult result = game.finish(20s);

        EXPECT_FALSE(result.timedOut) << "the console pause must not wait without a terminal";
        EXPECT_EQ(result.exitStatus, 255);
        EXPECT_EQ(result.err, "Failed to open window");
        EXPECT_EQ(result.out.find("Opened OpenGL Window."), std::string::npos);
    }
}

TEST(Startup, MissingConfigFileIsReportedAndTheGameStillPlays) {
    GameRun game({.config = std::nullopt});
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    game.holdKey("w", 0.3);
    const GameResult result = game.quit();

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out.rfind("Unable to open file", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("Opened OpenGL Window."), std::string::npos);
}
