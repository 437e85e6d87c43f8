// The arenas as the player meets them: shipped ones that must work, the player's own that may
// not, and --arena.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"
#include "support/TestArena.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The folder lies inside the run's own directory, so what one test installs there is not seen by
// another run. Call it before start(), so that the arena is there when the game looks.
fs::path playerArenas(const GameRun& game) {
    const fs::path folder = game.directory() / "user-data" / "marble-meadow" / "arenas";
    fs::create_directories(folder);
    return folder;
}

// The model is called yard.obj whatever the arena's name is; only the .arena file takes the name.
void writeArena(const fs::path& folder, const std::string& name, const std::string& extra) {
    std::ofstream(folder / "yard.obj") << testArenaModelText();
    std::ofstream(folder / (name + ".arena")) << testArenaText(extra);
}

// The check is an EXPECT because ASSERT cannot be used in a function that returns a value; a game
// that never gets to play is still told to quit, and its result returned.
GameResult playBriefly(GameRun& game) {
    game.start();
    EXPECT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    game.holdKey("w", 0.3);
    return game.quit();
}

TEST(Arenas, AShippedArenaThatFailsEndsStartUpWithItsFaults) {
    GameRun game({.copyAssets = true});
    std::ofstream(game.directory() / "Assets/Arenas/meadow.arena", std::ios::app)
        << "skies=0 0 0\n";
    game.start();
    const GameResult result = game.finish(30s);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(result.err, "Assets/Arenas/meadow.arena:22: skies: unknown key\n");
}

TEST(Arenas, APlayersArenaThatFailsIsSkippedWithOneLineAndTheGamePlays) {
    GameRun game;
    const fs::path folder = playerArenas(game);
    // The start lies 3 below zero, inside the level. The whole of standard error is compared, so a
    // second message would fail the test as surely as a missing one.
    writeArena(folder, "sunken", "start=0 -3 0\n");
    const GameResult result = playBriefly(game);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, (folder / "sunken.arena").string() +
                              ":1: start: inside the level at (0, 0), height -3; arena skipped\n");
}

TEST(Arenas, ThePlayersOwnArenaPlaysWithTheArenaOption) {
    GameRun yard({.arguments = {"--arena", "yard"}});
    writeArena(playerArenas(yard), "yard", "");
    const GameResult played = playBriefly(yard);
    EXPECT_EQ(played.exitStatus, 0) << played.err;
    EXPECT_EQ(played.err.find("OpenGL Error"), std::string::npos) << played.err;

    // This second run has a directory of its own, so yard is not among the arenas listed, only the
    // shipped ones.
    GameRun moon({.arguments = {"--arena", "moon"}});
    moon.start();
    const GameResult refused = moon.finish(30s);
    EXPECT_EQ(refused.exitStatus, 255);
    EXPECT_EQ(refused.err,
              "No arena named moon is installed (there are: meadow, causeways, hedge-maze, "
              "night-court, terraces)\n");
}

// A demo names the arena it was played in; replayed where that arena is not installed, it
// ends at once with the reason and the demo's line that names it.
TEST(Arenas, ADemoOfAnArenaNotInstalledEndsWithStatus255) {
    GameRun game({.arguments = {"--replay", "moon.demo", "--no-window"}});
    // The demo is written to the game's working directory because the argument is a bare file
    // name. The arena stands on its third line, hence "moon.demo:3" in the message.
    std::ofstream(game.directory() / "moon.demo")
        << "marble-meadow demo 1\ngame 1.0.0\narena=moon\nframes\n0.5 - - 0 0\n";
    game.start();
    const GameResult result = game.finish(30s);
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(result.err,
              "moon.demo:3: arena: No arena named moon is installed (there are: meadow, causeways, "
              "hedge-maze, night-court, terraces)\n");
}

}  // namespace
