// Demos with the real binary: recorded from xdotool input, replayed with and without a
// window, timed, cut by a signal, and broken.
#include <sys/stat.h>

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
#include "support/FileText.h"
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

// Replays `demo` without a window, then as a timedemo (the replay drawn in a window as fast
// as it goes); both must end on `end`. Returns the timedemo's output.
std::string replayedBothWays(const std::string& demo, const std::string& end) {
    const GameResult headless = replayWithoutWindow(demo);
    EXPECT_EQ(headless.exitStatus, 0) << headless.err;
    EXPECT_THAT(headless.out, HasSubstr(end + "\n"));

    GameRun timed(withArguments({"--timedemo", demo}));
    timed.start();
    const GameResult result = timed.finish(280s);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr(end + "\n"));
    return result.out;
}

TEST(Demo, TheCommittedDemoEndsTheSameWithAndWithoutAWindow) {
    const std::string out = replayedBothWays(kMeadowDemo, kMeadowDemoEnd);
    EXPECT_TRUE(std::regex_search(
        out, std::regex("\nTimedemo: frames 3600, mean [0-9.]+ fps, median [0-9.]+ ms, "
                        "p99 [0-9.]+ ms, 1% low [0-9.]+ fps, max [0-9.]+ ms\n")))
        << out;
}

// The Waves demo carries its mode and seed in its header: the replay, in a window or not,
// plays the same waves.
TEST(Demo, TheCommittedWavesDemoEndsTheSameWithAndWithoutAWindow) {
    replayedBothWays(std::string(MM_SOURCE_DIR) + "/" + kWavesDemoPath, kWavesDemoEnd);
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
    // How the walk and the shots fell into frames depends on the load of the machine; what
    // must hold is that whatever was recorded replays to the end the recording reached.
    ASSERT_THAT(recorded.out, HasSubstr("Record end: frames ")) << recorded.out;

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

// Demos keep controls, not keys: a game played with the controls on other keys replays to its
// end on the shipped keys, and the committed demo replays to its line where the keys are
// rebound.
TEST(Demo, RebindingTheKeysChangesNoReplay) {
    const std::string rebound =
        kSmallWindow + "keyForward=Up\nkeyLeft=Left\nkeyJump=J\nkeyFire=F\n";
    GameRun recording(withArguments({"--record", "game.demo"}, rebound));
    recording.start();
    ASSERT_TRUE(recording.waitUntilPlaying()) << recording.currentErrors();
    recording.holdKey("Up", 0.6);
    recording.holdKeys({"Left", "j"}, 0.3);
    recording.holdKey("f", 0.4);
    const GameResult recorded = recording.quit();
    ASSERT_EQ(recorded.exitStatus, 0) << recorded.err;
    ASSERT_THAT(recorded.out, HasSubstr("Record end: frames ")) << recorded.out;
    // The rebound keys played: the recording holds the controls they stand for.
    const std::string demo = fileText(recording.directory() / "game.demo");
    EXPECT_TRUE(std::regex_search(demo, std::regex("\n[0-9.]+ [A-Z]*W"))) << "no Forward";
    EXPECT_TRUE(std::regex_search(demo, std::regex("\n[0-9.]+ [A-Z-]+ L"))) << "no Fire";

    const GameResult headless = replayWithoutWindow((recording.directory() / "game.demo").string());
    EXPECT_EQ(headless.exitStatus, 0) << headless.err;
    EXPECT_EQ(endLine(headless.out), endLine(recorded.out));

    GameRun timed(withArguments({"--timedemo", kMeadowDemo}, rebound));
    timed.start();
    const GameResult replayed = timed.finish(280s);
    EXPECT_EQ(replayed.exitStatus, 0) << replayed.err;
    EXPECT_THAT(replayed.out, HasSubstr(std::string(kMeadowDemoEnd) + "\n"));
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

// `count` idle frames from `start`, `step` seconds apart, each ending in `tail`.
std::string idleFrames(double start, double step, int count, const std::string& tail = "") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(start + i * step) + " - - 0 0" + tail + "\n";
    }
    return text;
}

// A demo's text: a header of shipped settings, then idle frames as idleFrames makes them.
std::string idleDemo(double start, double step, int count, const std::string& tail = "") {
    return "marble-meadow demo 1\ngame 1.0.0\nframes\n" + idleFrames(start, step, count, tail);
}

// A windowed replay is paced by the demo's clock, but only the live player pauses or quits
// it: recorded Start and Back paused it for good or ended it early, a clock that jumped 1e9 s
// ahead froze it for decades, deaf to signals (such a gap is refused now; the longest a
// recording can have, nearly a day, still plays). Each must end where the headless replay
// does.
TEST(Demo, AWindowedReplayEndsWhereTheHeadlessOneDoes) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"recorded Start", idleDemo(1.0, 1.0 / 60.0, 90, " pad 0 0 0 0 -1 -1 0080")},
        {"recorded Back", idleDemo(1.0, 1.0 / 60.0, 90, " pad 0 0 0 0 -1 -1 0040")},
        {"a gap of nearly a day",
         idleDemo(1.0, 1.0 / 60.0, 30) + idleFrames(86000.0, 1.0 / 60.0, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun replay(withArguments({"--replay", "d.demo"}));
        const std::string demo = (replay.directory() / "d.demo").string();
        std::ofstream(demo, std::ios::binary) << c.text;
        const GameResult headless = replayWithoutWindow(demo);
        ASSERT_EQ(headless.exitStatus, 0) << headless.err;

        replay.start();
        const GameResult result = replay.finish(60s);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(endLine(result.out), endLine(headless.out));
    }
}

// Between frames a windowed replay waits in short slices that hear the player and signals.
TEST(Demo, AWindowedReplayWaitingForItsNextFrameHearsQuitAndSignals) {
    // Two minutes of frames half a second apart.
    const std::string slow = idleDemo(1.0, 0.5, 240);
    for (const bool bySignal : {true, false}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "Escape");
        GameRun replay(withArguments({"--replay", "d.demo"}));
        std::ofstream(replay.directory() / "d.demo", std::ios::binary) << slow;
        replay.start();
        ASSERT_TRUE(replay.waitUntilPlaying()) << replay.currentErrors();
        GameResult result;
        if (bySignal) {
            replay.sendSignal(SIGTERM);
            result = replay.finish(30s);
            EXPECT_TRUE(result.crashed) << "ends by the signal after its end line";
        } else {
            result = replay.quit(30s);
            EXPECT_EQ(result.exitStatus, 0) << result.err;
        }
        EXPECT_FALSE(result.timedOut);
        EXPECT_THAT(result.out, HasSubstr("Replay end: frames ")) << result.err;
        EXPECT_THAT(result.out, ::testing::Not(HasSubstr("Replay end: frames 240,")));
    }
}

// Under a file-size limit the recording used to end the game by SIGXFSZ (status 153) and
// left a line cut short. The write error is reported, the game plays on, and the file stops
// at its last whole line, so it replays.
TEST(Demo, ARecordingStoppedByAFileSizeLimitEndsAtItsLastWholeLine) {
    // Room for the game's own console output (a file here) and a few dozen frames.
    constexpr std::size_t kLimit = 2500;
    GameRun::Options options =
        withArguments({"--fsize=" + std::to_string(kLimit), MM_GAME_BINARY, "--record", "d.demo"});
    options.binary = "/usr/bin/prlimit";
    GameRun recording(options);
    recording.start();
    ASSERT_TRUE(recording.waitUntilPlaying()) << recording.currentErrors();
    // Every frame adds a line, so the limit is reached however fast the frames come.
    for (int tries = 0; tries < 600 && recording.isRunning() &&
                        recording.currentErrors().find("recording stopped") == std::string::npos;
         ++tries) {
        recording.holdKey("w", 0.1);
    }
    const GameResult recorded = recording.quit();
    EXPECT_FALSE(recorded.crashed) << recorded.err;
    EXPECT_EQ(recorded.exitStatus, 0) << recorded.err;
    EXPECT_EQ(recorded.err,
              "Unable to write demo file d.demo: File too large; recording stopped\n");
    EXPECT_THAT(recorded.out, HasSubstr("Record end: frames "));

    const std::string demo = (recording.directory() / "d.demo").string();
    const std::string text = fileText(demo);
    EXPECT_LE(text.size(), kLimit);
    EXPECT_TRUE(text.ends_with("\n"));
    const GameResult replayed = replayWithoutWindow(demo);
    EXPECT_EQ(replayed.exitStatus, 0) << replayed.err;
    EXPECT_THAT(replayed.out, HasSubstr("Replay end: frames "));
}

TEST(Demo, BrokenDemoFilesAreNamedWithTheirLine) {
    const std::string header = "marble-meadow demo 1\ngame 1.0.0\nframes\n";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        // The demo file's text; none leaves the file out.
        std::optional<std::string> text;
        const char* message;
        // A FIFO in place of the file, which a read would wait on for good.
        bool fifo = false;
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
        {"endless device",
         {"--replay", "/dev/zero", "--no-window"},
         std::nullopt,
         "/dev/zero: cannot read the demo file: not a regular file"},
        {"fifo",
         {"--replay", "d.demo"},
         std::nullopt,
         "d.demo: cannot read the demo file: not a regular file",
         true},
    };
    for (const auto& c : cases) {
        GameRun game(withArguments(c.arguments));
        if (c.text) {
            std::ofstream(game.directory() / "d.demo", std::ios::binary) << *c.text;
        }
        if (c.fifo) {
            ASSERT_EQ(::mkfifo((game.directory() / "d.demo").c_str(), 0600), 0);
        }
        game.start();
        const GameResult result = game.finish(60s);
        EXPECT_EQ(result.exitStatus, 255) << c.what;
        EXPECT_FALSE(result.crashed) << c.what;
        EXPECT_EQ(result.err, std::string(c.message) + "\n") << c.what;
    }
}

}  // namespace
