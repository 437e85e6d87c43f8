/*
 * Runs the real game once per configuration and checks how it starts and ends. A run that should
 * play is started, awaited until it is playing, then quit, and its exit status and output are read
 * from the returned result. A run with an impossible window size gets no input at all and has to
 * end by itself. Waits use ASSERT, so a game that never gets going ends the test there with its
 * errors printed.
 */
#include <sys/stat.h>

#include <string>
#include <vector>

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

// Here err is the whole of standard error, compared for equality, so an added or reworded line
// fails the case.
struct ImpossibleSize {
    const char* config;
    const char* err;
};

TEST(Startup, ImpossibleWindowSizeFailsWithoutWaitingForAKey) {
    const ImpossibleSize cases[] = {
        {"screenWidth=0\n",
         "screenWidth=0 is below 1: no window can have it\nFailed to open window\n"
         "GLFW: Invalid window size 0x720\n"},
        {"screenHeight=-5\n",
         "screenHeight=-5 is below 1: no window can have it\nFailed to open window\n"
         "GLFW: Invalid window size 1280x-5\n"},
    };
    for (const ImpossibleSize& c : cases) {
        SCOPED_TRACE(c.config);
        GameRun game({.config = c.config});
        game.start();
        // No key is sent before this wait, so a game that stops for one runs into the 20 seconds
        // and shows up as timedOut.
        const GameResult result = game.finish(20s);

        EXPECT_FALSE(result.timedOut) << "the console pause must not wait without a terminal";
        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitStatus, 255);
        EXPECT_EQ(result.err, c.err);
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
    // rfind with position 0 can match only at the very start, so 0 means the output begins with
    // these two lines.
    EXPECT_EQ(result.out.rfind("Unable to open file\nconfig.cfg\n", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("Opened OpenGL Window."), std::string::npos);
}

// A FIFO named config.cfg blocked start-up silently, and --config /dev/zero grew without end.
TEST(Startup, ConfigThatIsNotARegularFileIsNamedAndTheGameStillPlays) {
    const struct {
        std::vector<std::string> arguments;
        const char* err;
    } cases[] = {
        {{}, "config.cfg: not read (not a regular file)\n"},
        {{"--config", "/dev/zero"}, "/dev/zero: not read (not a regular file)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        GameRun game({.config = std::nullopt, .arguments = c.arguments});
        // mkfifo fails if the name exists, hence the nullopt config, and it must come before
        // start. The FIFO is there in the /dev/zero case too, where the exact match on err shows
        // that config.cfg goes unmentioned.
        ASSERT_EQ(::mkfifo((game.directory() / "config.cfg").c_str(), 0600), 0);
        game.start();
        ASSERT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
        const GameResult result = game.quit();

        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_NE(result.out.find("Opened OpenGL Window."), std::string::npos);
    }
}
