// Whole games recorded and replayed on the game logic: the real level, collision world and
// frame update, without a window.
#include "demo/DemoReplay.h"

#include <string>

#include <GLFW/glfw3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "demo/DemoRecorder.h"
#include "demo/SceneHash.h"
#include "game/DailySeed.h"
#include "game/GameState.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "support/LogicAssets.h"
#include "support/MeadowDemo.h"
#include "support/ProcessState.h"
#include "support/ScriptedInput.h"
#include "support/TempDir.h"

namespace {

constexpr double kStartTime = 1.3;
constexpr double kEndTime = 11.0;

class DemoReplayTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }

    void TearDown() override {
        endGame();
        resetProcessState();
    }

    // A player's few seconds: walking, turning, jumping and firing.
    static ScriptedInput script() {
        ScriptedInput script;
        script.hold(GLFW_KEY_W, 1.5, 3.0)
            .hold(GLFW_KEY_A, 2.0, 2.6)
            .hold(GLFW_KEY_S, 6.0, 6.5)
            .hold(GLFW_KEY_SPACE, 3.2, 3.3)
            .holdButton(GLFW_MOUSE_BUTTON_LEFT, 2.0, 9.0)
            .moveCursor({7.0, -2.0}, 2.0, 4.0)
            .moveCursor({-3.5, 0.5}, 5.0, 6.0);
        return script;
    }

    // Frames at uneven times, as a loaded machine draws them, with one long hitch; `update`
    // gets the clock and the frame delta as the main loop computes them. Returns the frames.
    template <typename Update>
    static int playFrames(ScriptedInput& script, Update update) {
        double lastTime = 0.0;
        double time = kStartTime;
        int frames = 0;
        while (time < kEndTime) {
            script.setTime(time);
            update(time, time - lastTime);
            ++frames;
            lastTime = time;
            time += frames == 200 ? 0.4 : 1.0 / 60.0 + 0.003 * (frames % 5);
        }
        return frames;
    }
};

TEST_F(DemoReplayTest, ARecordedGameReplaysToTheSameEnd) {
    // Settings the replay must take from the file, not from the shipped values.
    settings.numEnemies = 4;
    settings.godMode = true;
    settings.killsToWin = 3;
    const Settings recorded = settings;

    ScriptedInput direct = script();
    startGame(logicAssets());
    input = &direct;
    const int frames = playFrames(direct, updateFrame);
    const std::string played = gameEndLine("Replay", frames);

    TempDir dir;
    const std::string path = (dir.path() / "game.demo").string();
    ScriptedInput live = script();
    startGame(logicAssets());
    std::string recordedLine;
    {
        DemoRecorder recorder(path, live, "test");
        playFrames(live, [&](double time, double dt) {
            recorder.updateFrame(time, dt);
            // Every frame is on disk as soon as it is played.
            if (recorder.frameCount() == 100) {
                EXPECT_EQ(readDemo(path).frames.size(), 100u);
            }
        });
        recordedLine = gameEndLine("Replay", recorder.frameCount());
    }

    // Replayed as by a process of its own.
    resetProcessState();
    const Demo demo = readDemo(path);
    settings = replaySettings(ConfigMap{}, demo.header.settings);
    EXPECT_EQ(settings.numEnemies, recorded.numEnemies);
    EXPECT_EQ(settings.godMode, recorded.godMode);
    const std::string replayed = replayWithoutWindow(demo, logicAssets());

    EXPECT_EQ(recordedLine, played) << "recording changes nothing in the game";
    EXPECT_EQ(replayed, played);
    // A game with kills, so the round trip covers bullets, removals and bursts.
    EXPECT_THAT(replayed,
                ::testing::MatchesRegex("Replay end: frames [0-9]+, kills [1-9][0-9]*, "
                                        "outcome (won|lost|playing), state [0-9a-f]{16}"));

    // The same file again in the same process: nothing carries over from the last replay.
    EXPECT_EQ(replayWithoutWindow(demo, logicAssets()), replayed);
}

// A Waves game draws its own seed from the clock, a Daily game the seed of its day; the header
// keeps it, so the replay (on any day) starts the same sequence and ends on the same line.
TEST_F(DemoReplayTest, ASeededGameReplaysFromTheSeedInItsHeader) {
    for (const std::string mode : {"waves", "daily"}) {
        SCOPED_TRACE(mode);
        settings = computeSettings(ConfigMap{});
        settings.mode = mode;
        settings.lives = 3;
        TempDir dir;
        const std::string path = (dir.path() / "seeded.demo").string();
        ScriptedInput live = script();
        startGame(logicAssets());
        const unsigned seed = gameSeed();
        if (mode == "daily") {
            EXPECT_EQ(seed, daySeed(gameDay())) << "every player of the day meets these waves";
        }
        std::string recordedLine;
        {
            DemoRecorder recorder(path, live, "test");
            playFrames(live, [&](double time, double dt) { recorder.updateFrame(time, dt); });
            recordedLine = gameEndLine("Replay", recorder.frameCount());
        }
        EXPECT_GE(gameState.waves.wave, 1);
        fixGameSeed(std::nullopt);
        endGame();

        const Demo demo = readDemo(path);
        ASSERT_EQ(demo.header.seed, seed);
        EXPECT_EQ(demo.header.settings.at("mode"), mode);
        settings = computeSettings(ConfigMap{});
        settings = replaySettings(ConfigMap{}, demo.header.settings);
        EXPECT_EQ(settings.mode, mode);
        EXPECT_EQ(replayWithoutWindow(demo, logicAssets()), recordedLine);
        fixGameSeed(std::nullopt);
    }

    // A Classic demo has no seed, and starts from the unseeded sequence; a header without a
    // mode, as every demo before Waves, replays as Classic.
    settings.mode = "classic";
    startGame(logicAssets());
    EXPECT_EQ(gameSeed(), 1u);
    DemoHeader classic = demoHeaderFor(settings, "test");
    EXPECT_EQ(demoHeaderText(classic).find("seed="), std::string::npos);
    EXPECT_EQ(classic.settings.at("mode"), "classic");
    classic.settings.erase("mode");
    settings.mode = "waves";
    EXPECT_EQ(replaySettings(ConfigMap{{"mode", "waves"}}, classic.settings).mode, "classic");
}

// The determinism test of the game logic (and, in the sanitizer build, of its memory use).
TEST_F(DemoReplayTest, TheCommittedDemoEndsWhereItAlwaysHas) {
    const Demo demo = readDemo(kMeadowDemoPath);
    settings = replaySettings(ConfigMap{}, demo.header.settings);
    EXPECT_EQ(replayWithoutWindow(demo, logicAssets()), kMeadowDemoEnd);
}

TEST_F(DemoReplayTest, TheCommittedWavesDemoEndsWhereItWasRecorded) {
    const Demo demo = readDemo(kWavesDemoPath);
    ASSERT_TRUE(demo.header.seed.has_value());
    settings = replaySettings(ConfigMap{}, demo.header.settings);
    ASSERT_EQ(settings.mode, "waves");
    EXPECT_EQ(replayWithoutWindow(demo, logicAssets()), kWavesDemoEnd);
}

TEST_F(DemoReplayTest, AChangedFrameChangesTheEnd) {
    TempDir dir;
    const std::string path = (dir.path() / "game.demo").string();
    ScriptedInput live = script();
    startGame(logicAssets());
    {
        DemoRecorder recorder(path, live, "test");
        playFrames(live, [&](double time, double dt) { recorder.updateFrame(time, dt); });
    }
    Demo demo = readDemo(path);
    const std::string original = replayWithoutWindow(demo, logicAssets());

    // One pixel of mouse travel in one frame of many.
    demo.frames[300].cursorOffset.x += 1.0;
    const std::string nudged = replayWithoutWindow(demo, logicAssets());

    EXPECT_NE(nudged.substr(nudged.find("state")), original.substr(original.find("state")));
}

}  // namespace
