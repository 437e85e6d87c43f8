// Demos with the real binary: recorded from xdotool input, replayed with and without a
// window, timed, cut by a signal, and broken.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"
#include "support/MeadowDemo.h"

using namespace std::chrono_literals;
using ::testing::HasSubstr;

namespace {

const std::string kMeadowDemo = std::string(MM_SOURCE_DIR) + "/" + kMeadowDemoPath;
// A small window and shadow map draw fast under the software renderer (and the sanitizers);
// both are the local look and do not change the game.
const std::string kSmallWindow = "screenWidth=160\nscreenHeight=90\nshadowMapSize=256\n";

GameRun::Options withArguments(std::vector<std::string> arguments,
                               std::string config = kSmallWindow) {
    GameRun::Options options;
    options.config = std::move(config);
    options.arguments = std::move(arguments);
    return options;
}

// The "<what> end: ..." line of an output, without its first word.
std::string endLine(const std::string& out) {
    const std::size_t at = out.find(" end: frames ");
    if (at == std::string::npos) {
        return "no end line in:\n" + out;
    }
    return out.substr(at, out.find('\n', at) - at);
}

GameResult replayWithoutWindow(const std::string& demo) {
    GameRun replay(withArguments({"--replay", demo, "--no-window"}));
    replay.start();
    return replay.finish(60s);
}

// Plays a few seconds with xdotool: walking, turning, jumping and firing.
void playAFewSeconds(GameRun& game) {
    game.holdKey("w", 0.6);
    game.moveMouse(40, 0);
    game.click(0.4);
    game.holdKeys({"a", "space"}, 0.3);
    game.moveMouse(-25, 10);
    game.click(0.3);
}

TEST(Demo, TheCommittedDemoEndsTheSameWithAndWithoutAWindow) {
    const GameResult headless = replayWithoutWindow(kMeadowDemo);
    EXPECT_EQ(headless.exitStatus, 0) << headless.err;
    EXPECT_THAT(headless.out, HasSubstr(std::string(kMeadowDemoEnd) + "\n"));

    // The timedemo is the replay drawn in a window as fast as it goes.
    GameRun timed(withArguments({"--timedemo", kMeadowDemo}));
    timed.start();
    const GameResult result = timed.finish(280s);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr(std::string(kMeadowDemoEnd) + "\n"));
    EXPECT_TRUE(std::regex_search(
        result.out, std::regex("\nTimedemo: frames 3600, mean [0-9.]+ fps, median [0-9.]+ ms, "
                               "p99 [0-9.]+ ms, 1% low [0-9.]+ fps, max [0-9.]+ ms\n")))
        << result.out;
}

TEST(Demo, ARecordedGameReplaysToTheSameEnd) {
    GameRun recording(withArguments({"--record", "game.demo"}));
    recording.start();
    ASSERT_TRUE(recording.waitUntilPlaying()) << recording.currentErrors();
    playAFewSeconds(recording);
    const GameResult recorded = recording.quit();
    ASSERT_EQ(recorded.exitStatus, 0) << recorded.err;
    const std::string demo = (recording.directory() / "game.demo").string();
    const std::string expected = endLine(recorded.out);
    ASSERT_THAT(recorded.out, HasSubstr("Record end: frames ")) << recorded.out;
    std::ostringstream text;
    text << std::ifstream(demo).rdbuf();
    // The walk and the shots are in the file. (A pointer move can be lost to the game's own
    // re-centring when it lands between the read and the warp, in play as in a recording.)
    EXPECT_NE(text.str().find(" W - 0 0\n"), std::string::npos) << "no frame walks";
    EXPECT_NE(text.str().find(" - L 0 0\n"), std::string::npos) << "no frame fires";

    const GameResult headless = replayWithoutWindow(demo);
    EXPECT_EQ(headless.exitStatus, 0) << headless.err;
    EXPECT_EQ(endLine(headless.out), expected);

    // In real time, with live input ignored: keys, clicks and the pointer change nothing.
    GameRun replay(withArguments({"--replay", demo}));
    replay.start();
    ASSERT_TRUE(replay.waitUntilPlaying());
    replay.moveMouse(100, 50);
    replay.holdKeys({"s", "d"}, 0.3);
    replay.click(0.2);
    const GameResult replayed = replay.finish(120s);
    EXPECT_EQ(replayed.exitStatus, 0) << replayed.err;
    EXPECT_EQ(endLine(replayed.out), expected);
}

TEST(Demo, RecordingThroughSigtermKeepsAReadableFile) {
    GameRun recording(withArguments({"--record", "cut.demo"}));
    recording.start();
    ASSERT_TRUE(recording.waitUntilPlaying()) << recording.currentErrors();
    recording.holdKey("d", 0.5);
    recording.sendSignal(SIGTERM);
    const GameResult recorded = recording.finish();
    EXPECT_TRUE(recorded.crashed) << "ends by the signal after finishing its work";
    ASSERT_THAT(recorded.out, HasSubstr("Record end: frames ")) << recorded.err;

    const GameResult headless = replayWithoutWindow((recording.directory() / "cut.demo").string());
    EXPECT_EQ(headless.exitStatus, 0) << headless.err;
    EXPECT_EQ(endLine(headless.out), endLine(recorded.out));
}

TEST(Demo, BrokenDemoFilesAreNamedWithTheirLine) {
    const std::string header = "marble-meadow demo 1\ngame 1.0.0\nframes\n";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        // The demo file's text; none leaves the file out.
        std::optional<std::string> text;
        const char* message;
    } cases[] = {
        {"missing",
         {"--replay", "d.demo"},
         std::nullopt,
         "d.demo: cannot open the demo file: No such file or directory"},
        {"empty", {"--replay", "d.demo", "--no-window"}, "", "d.demo:1: empty demo file"},
        {"truncated",
         {"--timedemo", "d.demo"},
         header + "1.5 - - 0 0\n1.6 W",
         "d.demo:5: the file ends in the middle of this line"},
        {"garbage",
         {"--replay", "d.demo"},
         header + "1.5 - - 0 0\nrm -rf /\n",
         "d.demo:5: unreadable frame 'rm -rf /': expected time, keys, buttons, cursor x and y"},
        {"newer",
         {"--replay", "d.demo"},
         "marble-meadow demo 7\n",
         "d.demo:1: demo format version 7 is newer than this game reads (1)"},
        {"bad setting",
         {"--replay", "d.demo"},
         "marble-meadow demo 1\ngame 1.0.0\nnumEnemies=many\nframes\n",
         "d.demo:3: unreadable value 'many' for setting numEnemies"},
        {"unwritable",
         {"--record", "no/such/folder/d.demo"},
         std::nullopt,
         "no/such/folder/d.demo: cannot write the demo file: No such file or directory"},
    };
    for (const auto& c : cases) {
        GameRun game(withArguments(c.arguments));
        if (c.text) {
            std::ofstream(game.directory() / "d.demo", std::ios::binary) << *c.text;
        }
        game.start();
        const GameResult result = game.finish(60s);
        EXPECT_EQ(result.exitStatus, 255) << c.what;
        EXPECT_FALSE(result.crashed) << c.what;
        EXPECT_EQ(result.err, std::string(c.message) + "\n") << c.what;
    }
}

}  // namespace
