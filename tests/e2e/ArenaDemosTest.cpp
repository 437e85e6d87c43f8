// The committed demo of every shipped arena besides the meadow replays, with the real binary,
// to its recorded end line, without a window and drawn in one.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"

using namespace std::chrono_literals;
using ::testing::HasSubstr;

namespace {

// Made by tools/demo-maker (`make demo`): each a scripted tour of its arena, from the start
// to every spawn area and back, firing as it goes, with godMode. Every replay must end on its
// line; any change to the simulation or to the arena changes it, so it is updated only on
// purpose, with the reason in the commit message. Each demo's header names its arena.
struct ArenaDemo {
    const char* arena;
    const char* end;
};

const ArenaDemo kArenaDemos[] = {
    {"terraces", "Replay end: frames 3600, kills 83, outcome won, state f0e60ef74a32582b"},
    {"hedge-maze", "Replay end: frames 3600, kills 118, outcome won, state 33a35a0a6eefd7b7"},
    {"causeways", "Replay end: frames 3600, kills 49, outcome won, state 968adc695ac7ae5f"},
    {"night-court", "Replay end: frames 3600, kills 131, outcome won, state 50448cfc78e0f7bc"},
};

// A small window and shadow map draw fast under the software renderer; both are the local
// look and do not change the game.
const std::string kSmallWindow = "screenWidth=160\nscreenHeight=90\nshadowMapSize=256\n";

GameResult play(const std::vector<std::string>& arguments) {
    GameRun::Options options;
    options.config = kSmallWindow;
    options.arguments = arguments;
    GameRun run(options);
    run.start();
    return run.finish(280s);
}

TEST(ArenaDemos, EveryArenasDemoEndsOnItsLineWithAndWithoutAWindow) {
    for (const ArenaDemo& demo : kArenaDemos) {
        SCOPED_TRACE(demo.arena);
        const std::string file = std::string(MM_SOURCE_DIR) + "/demos/" + demo.arena + ".demo";
        const GameResult headless = play({"--replay", file, "--no-window"});
        EXPECT_EQ(headless.exitStatus, 0) << headless.err;
        EXPECT_THAT(headless.out, HasSubstr(std::string(demo.end) + "\n"));

        const GameResult timed = play({"--timedemo", file});
        ASSERT_FALSE(timed.timedOut);
        EXPECT_EQ(timed.exitStatus, 0) << timed.err;
        EXPECT_THAT(timed.out, HasSubstr(std::string(demo.end) + "\n"));
    }
}

}  // namespace
