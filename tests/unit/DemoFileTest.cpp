#include "demo/DemoFile.h"

#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "support/TempDir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kHeader =
    "marble-meadow demo 1\n"
    "game 1.0.0\n"
    "numEnemies=3\n"
    "frames\n";

std::string demoErrorOf(const std::string& text) {
    try {
        parseDemo(text, "broken.demo");
    } catch (const DemoError& error) {
        return error.what();
    }
    return "no error";
}

TEST(DemoFile, FramesReadBackToTheSameBits) {
    DemoHeader header = demoHeaderFor(computeSettings(ConfigMap{}), "1.0.0");
    FrameControls still;
    still.time = 1.2817036012345678;
    FrameControls busy;
    // Clock values that only an exact notation brings back.
    busy.time = 1.2817036012345678 + 1.0 / 60.0;
    busy.keys = 0b10101;
    busy.buttons = 0b011;
    busy.cursorOffset = {-3.0, 0.1 + 0.2};
    FrameControls pad;
    pad.time = 1e6 / 3.0;
    pad.cursorOffset = {-0.0, 1e-300};
    pad.focused = false;
    pad.gamepad = DemoGamepad{{0.25f, -1.0f, 0.0f, 1.0f / 3.0f, -1.0f, 1.0f}, 0x8001};
    pad.keys = 0b00011;
    pad.pressedKeys = 0b00010;
    pad.buttons = 0b001;
    pad.pressedButtons = 0b001;

    std::string text = demoHeaderText(header);
    for (const FrameControls& frame : {still, busy, pad}) {
        text += demoFrameLine(frame) + "\n";
    }
    const Demo demo = parseDemo(text, "round.demo");

    EXPECT_EQ(demo.header.formatVersion, kDemoFormatVersion);
    EXPECT_EQ(demo.header.gameVersion, "1.0.0");
    EXPECT_EQ(demo.header.settings, header.settings);
    ASSERT_EQ(demo.frames.size(), 3u);
    EXPECT_EQ(demo.frames[0], still);
    EXPECT_EQ(demo.frames[1], busy);
    EXPECT_EQ(demo.frames[2], pad);
    EXPECT_TRUE(std::signbit(demo.frames[2].cursorOffset.x));
}

TEST(DemoFile, LinesAreTextAPersonCanRead) {
    FrameControls frame;
    frame.time = 2.5;
    frame.keys = 0b10001;  // W and the space bar
    frame.buttons = 0b001;
    frame.cursorOffset = {-3.0, 1.5};
    EXPECT_EQ(demoFrameLine(frame), "2.5 W_ L -3 1.5");
    EXPECT_EQ(demoFrameLine(FrameControls{}), "0 - - 0 0");
    FrameControls elsewhere;
    elsewhere.focused = false;
    EXPECT_EQ(demoFrameLine(elsewhere), "0 - - 0 0 away");
    // W held since earlier frames, the space bar and the button pressed in this one.
    frame.pressedKeys = 0b10000;
    frame.pressedButtons = 0b001;
    EXPECT_EQ(demoFrameLine(frame), "2.5 W_ L -3 1.5 press _ L");

    const std::string header = demoHeaderText(demoHeaderFor(computeSettings(ConfigMap{}), "9.9"));
    EXPECT_THAT(header, StartsWith("marble-meadow demo 1\ngame 9.9\n"));
    EXPECT_THAT(header, HasSubstr("\nkillsToWin=20\n"));
    EXPECT_THAT(header, HasSubstr("\ngodMode=0\n"));
    EXPECT_THAT(header, ::testing::EndsWith("\nframes\n"));
}

TEST(DemoFile, AFileThatEndsAfterAWholeLineEndsTheDemoThere) {
    EXPECT_TRUE(parseDemo(kHeader, "a.demo").frames.empty());
    EXPECT_EQ(parseDemo(kHeader + "1 - - 0 0\n2 W - 0 0\n", "a.demo").frames.size(), 2u);
    // Written on another system.
    EXPECT_EQ(parseDemo(kHeader + "1 - - 0 0\r\n", "a.demo").frames.size(), 1u);
}

TEST(DemoFile, BrokenFilesNameTheFileAndTheLine) {
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "broken.demo:1: empty demo file"},
        {"not a demo", "numEnemies=3\n", "broken.demo:1: not a demo file"},
        {"newer format", "marble-meadow demo 2\ngame 3.0\nframes\n",
         "broken.demo:1: demo format version 2 is newer than this game reads (1)"},
        {"cut in the header", "marble-meadow demo 1\ngame 1.0.0\n",
         "broken.demo:3: the file ends inside the header"},
        {"no game version", "marble-meadow demo 1\nframes\n",
         "broken.demo:2: the header names no game version"},
        {"unknown setting", "marble-meadow demo 1\ngame 1\nscreenWidth=640\nframes\n",
         "broken.demo:3: unknown setting 'screenWidth'"},
        {"unreadable setting", "marble-meadow demo 1\ngame 1\nkillsToWin=ten\nframes\n",
         "broken.demo:3: unreadable value 'ten' for setting killsToWin"},
        {"setting twice", "marble-meadow demo 1\ngame 1\ngodMode=0\ngodMode=1\nframes\n",
         "broken.demo:4: setting godMode given twice"},
        {"header garbage", "marble-meadow demo 1\ngame 1\nhello\nframes\n",
         "broken.demo:3: unreadable header line 'hello'"},
        {"truncated mid-line", kHeader + "1 - - 0 0\n2 W -",
         "broken.demo:6: the file ends in the middle of this line"},
        {"garbage line", kHeader + "1 - - 0 0\n\x01\x02 garbage\n",
         "broken.demo:6: unreadable frame '?? garbage': expected time"},
        {"bad time", kHeader + "soon - - 0 0\n",
         "broken.demo:5: unreadable frame 'soon - - 0 0': bad time"},
        {"infinite time", kHeader + "inf - - 0 0\n", "bad time"},
        {"time backwards", kHeader + "2 - - 0 0\n1 - - 0 0\n",
         "broken.demo:6: unreadable frame '1 - - 0 0': the time goes backwards"},
        {"unknown key", kHeader + "1 WQ - 0 0\n",
         "broken.demo:5: unreadable frame '1 WQ - 0 0': bad keys"},
        {"unknown button", kHeader + "1 - X 0 0\n", "bad buttons"},
        {"bad cursor", kHeader + "1 - - 0 0x3\n", "bad cursor y"},
        {"double space", kHeader + "1  - - 0 0\n", "bad keys"},
        {"short gamepad", kHeader + "1 - - 0 0 pad 0 0 0 0 0001\n", "expected six gamepad axes"},
        {"gamepad before away", kHeader + "1 - - 0 0 pad 0 0 0 0 0 0 0001 away\n",
         "expected six gamepad axes"},
        {"trailing word", kHeader + "1 - - 0 0 away now\n", "unexpected 'now'"},
        {"press of a key that is not down", kHeader + "1 W - 0 0 press A -\n",
         "a pressed key or button that is not down"},
        {"press without its buttons", kHeader + "1 W - 0 0 press W\n",
         "expected the pressed keys and buttons"},
        {"press after the gamepad", kHeader + "1 W - 0 0 pad 0 0 0 0 0 0 0001 press W -\n",
         "expected six gamepad axes"},
        {"bad gamepad buttons", kHeader + "1 - - 0 0 pad 0 0 0 0 0 0 zz\n", "bad gamepad buttons"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(demoErrorOf(c.text), HasSubstr(c.message)) << c.what;
    }
}

TEST(DemoFile, AMissingFileIsNamed) {
    TempDir dir;
    const std::string path = (dir.path() / "none.demo").string();
    try {
        readDemo(path);
        FAIL() << "no error";
    } catch (const DemoError& error) {
        EXPECT_THAT(error.what(), StartsWith(path + ": cannot open the demo file"));
    }
    try {
        readDemo(dir.path().string());
        FAIL() << "no error for a directory";
    } catch (const DemoError& error) {
        EXPECT_THAT(error.what(), StartsWith(dir.path().string() + ": "));
    }
    EXPECT_EQ(readDemo(dir.write("a.demo", kHeader + "1 - - 0 0\n")).frames.size(), 1u);
}

TEST(DemoFile, TheDemoDecidesTheSimulationAndTheLocalConfigTheLook) {
    const ConfigMap local = {{"screenWidth", "800"},
                             {"drawContours", "0"},
                             {"killsToWin", "5"},
                             {"godMode", "1"},
                             {"numEnemies", "4"}};
    // A demo from a game that knew no numEnemies yet.
    const ConfigMap demo = {{"killsToWin", "7"}, {"godMode", "0"}};
    const Settings s = replaySettings(local, demo);
    EXPECT_EQ(s.screenWidth, 800.0f);
    EXPECT_FALSE(s.drawContours);
    EXPECT_EQ(s.killsToWin, 7);
    EXPECT_FALSE(s.godMode);
    EXPECT_EQ(s.numEnemies, 10) << "the shipped value, not the local one";

    // What a recording writes reads back to the same simulation.
    Settings recorded = computeSettings(local);
    const Settings replayed = replaySettings({}, demoHeaderFor(recorded, "1").settings);
    EXPECT_EQ(replayed.killsToWin, recorded.killsToWin);
    EXPECT_EQ(replayed.godMode, recorded.godMode);
    EXPECT_EQ(replayed.numEnemies, recorded.numEnemies);
}

}  // namespace
