/*
 * Checks the text form of a demo: a header of key=value lines, then one line of controls per
 * frame. The tests write demos with demoHeaderText and demoFrameLine or spell them out by hand,
 * then read them with parseDemo, or from disk with readDemo, and compare the frames or the text of
 * the DemoError thrown. The last tests follow the header's settings on into replaySettings, which
 * combines them with the local configuration for a replay.
 */
#include "demo/DemoFile.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/SettingLimits.h"
#include "config/SettingTable.h"
#include "config/Settings.h"
#include "support/OtherSettingValue.h"
#include "support/TempDir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kHeader =
    "marble-meadow demo 1\n"
    "game 1.0.0\n"
    "numEnemies=3\n"
    "frames\n";

// Gives the text of the DemoError that parsing throws. Text that parses gives "no error", which
// contains none of the expected messages, so an error that fails to appear also fails the caller's
// check.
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
    // In doubles 0.1 + 0.2 is not the value nearest to 0.3, so a writer that rounded to fewer
    // digits would bring back a different offset.
    busy.cursorOffset = {-3.0, 0.1 + 0.2};
    FrameControls pad;
    pad.time = 1e4 / 3.0;
    pad.cursorOffset = {-0.0, 1e-300};
    pad.focused = false;
    pad.gamepad = DemoGamepad{{0.25f, -1.0f, 0.0f, 1.0f / 3.0f, -1.0f, 1.0f}, 0x8001};
    pad.keys = 0b00011;
    // Pressed bits must lie within the bits held down, here 0b00010 within 0b00011, because the
    // parser refuses a press of a key or button that is not down.
    pad.pressedKeys = 0b00010;
    pad.buttons = 0b001;
    pad.pressedButtons = 0b001;

    std::string text = demoHeaderText(header);
    // The times rise, about 1.28, 1.30 and 3333.3 seconds, and have to: the parser refuses a frame
    // earlier than the one before it.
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
    // -0.0 compares equal to 0.0, so a lost sign would slip past an equality check and needs a
    // look at the sign bit.
    EXPECT_TRUE(std::signbit(demo.frames[2].cursorOffset.x));
}

TEST(DemoFile, LinesAreTextAPersonCanRead) {
    FrameControls frame;
    frame.time = 2.5;
    frame.keys = 0b10001;  // W and the space bar
    frame.buttons = 0b001;
    frame.cursorOffset = {-3.0, 1.5};
    // The fields are time, keys, buttons, cursor x and cursor y. Key bits 0 and 4 come out as W
    // and _, button bit 0 as L, and an empty set as a dash, so that the number of fields stays the
    // same and the reader can split the line at single spaces.
    EXPECT_EQ(demoFrameLine(frame), "2.5 W_ L -3 1.5");
    EXPECT_EQ(demoFrameLine(FrameControls{}), "0 - - 0 0");
    FrameControls elsewhere;
    elsewhere.focused = false;
    EXPECT_EQ(demoFrameLine(elsewhere), "0 - - 0 0 away");
    // W held since earlier frames, the space bar and the button pressed in this one.
    frame.pressedKeys = 0b10000;
    frame.pressedButtons = 0b001;
    // The presses are a further pair of keys and buttons after the word "press", left out when
    // there are none, as in the first line above for the same held keys.
    EXPECT_EQ(demoFrameLine(frame), "2.5 W_ L -3 1.5 press _ L");

    const std::string header = demoHeaderText(demoHeaderFor(computeSettings(ConfigMap{}), "9.9"));
    EXPECT_THAT(header, StartsWith("marble-meadow demo 1\ngame 9.9\n"));
    // An empty ConfigMap gives the shipped values, so these two checks also fix 20 kills and god
    // mode off as the defaults. The newline at the front of each pattern makes sure the key starts
    // its line.
    EXPECT_THAT(header, HasSubstr("\nkillsToWin=20\n"));
    EXPECT_THAT(header, HasSubstr("\ngodMode=0\n"));
    EXPECT_THAT(header, ::testing::EndsWith("\nframes\n"));
}

// A demo needs no closing marker, so a recording that stops between two lines reads as a shorter
// demo, down to one with no frames. A last line without its newline is refused instead, as the
// truncated case in the next test shows.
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
        // Looked for anywhere in the error, so a row may give just the reason and leave out the
        // file and line.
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
        {"absurd cursor", kHeader + "1 - - 1e308 0\n",
         "broken.demo:5: unreadable frame '1 - - 1e308 0': cursor x beyond 65536 pixels"},
        {"absurd cursor up", kHeader + "1 - - 0 -65537\n", "cursor y beyond 65536 pixels"},
        {"cursor not a number", kHeader + "1 - - nan 0\n", "bad cursor x"},
        {"cursor beyond a double", kHeader + "1 - - 0 1e999\n", "bad cursor y"},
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
        // Without its seed a Waves game replayed as another game each time.
        {"Waves without a seed", "marble-meadow demo 1\ngame 1\nlives=3\nmode=waves\nframes\n",
         "broken.demo:4: a Waves demo needs the seed its game started from (a seed= line)"},
        {"Daily without a seed", "marble-meadow demo 1\ngame 1\nmode=daily\nframes\n",
         "broken.demo:3: a Daily demo needs the seed its game started from (a seed= line)"},
        {"arena hash twice",
         "marble-meadow demo 1\ngame 1\narenaHash=0123456789abcdef\narenaHash=0123456789abcdef\n"
         "frames\n",
         "broken.demo:4: arenaHash given twice"},
        {"arena hash too short", "marble-meadow demo 1\ngame 1\narenaHash=0123\nframes\n",
         "broken.demo:3: unreadable arenaHash '0123' (16 hexadecimal digits)"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(demoErrorOf(c.text), HasSubstr(c.message)) << c.what;
    }
}

// Frame times no recording writes made the replay's clock infinite; each is refused with its
// file and line, and the gaps a recording can have still read.
TEST(DemoFile, FrameTimesThatNoGameHadAreRefusedWithTheLine) {
    const struct {
        const char* what;
        std::string frames;
        // Empty: the frames read.
        std::string message;
    } cases[] = {
        {"far future first", "1e300 - - 0 0\n",
         "broken.demo:5: unreadable frame '1e300 - - 0 0': the time jumps more than a day past "
         "the frame before"},
        {"far past first", "-1e300 - - 0 0\n",
         "broken.demo:5: unreadable frame '-1e300 - - 0 0': the time is before the game's start"},
        {"jump to the largest float", "1 - - 0 0\n3.5e38 - - 0 0\n",
         "broken.demo:6: unreadable frame '3.5e38 - - 0 0': the time jumps more than a day"},
        {"far future, then back", "1 - - 0 0\n1e300 - - 0 0\n-1e300 - - 0 0\n",
         "broken.demo:6: unreadable frame '1e300 - - 0 0': the time jumps more than a day"},
        {"back after a good start", "1 - - 0 0\n-0.5 - - 0 0\n",
         "broken.demo:6: unreadable frame '-0.5 - - 0 0': the time goes backwards"},
        {"just over a day", "1 - - 0 0\n86401.5 - - 0 0\n", "broken.demo:6:"},
        {"a night asleep", "0 - - 0 0\n86400 - - 0 0\n86400 - - 0 0\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.message.empty()) {
            // The count is fixed, so a new row whose frames should read needs three of them as
            // well.
            EXPECT_EQ(parseDemo(kHeader + c.frames, "broken.demo").frames.size(), 3u);
        } else {
            EXPECT_THAT(demoErrorOf(kHeader + c.frames), HasSubstr(c.message));
        }
    }
}

// A FIFO would block the read for good and /dev/zero would grow without end; neither is
// read, nor a file beyond 64 MiB (made sparse here, so it costs no disk).
TEST(DemoFile, FilesThatCannotBeReadAreNamed) {
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo.demo").string();
    // Without the FIFO its row would only test a missing file, so the test stops here if it cannot
    // be made.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir.write("huge.demo", kHeader);
    // 64 << 20 is 67108864, the limit the message names, so this file is a single byte too long.
    std::filesystem::resize_file(huge, (std::uintmax_t{64} << 20) + 1);
    const std::string missing = (dir.path() / "none.demo").string();
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {missing, missing + ": cannot open the demo file: No such file or directory"},
        {dir.path().string(), dir.path().string() + ": cannot read the demo file: Is a directory"},
        {fifo, fifo + ": cannot read the demo file: not a regular file"},
        {"/dev/zero", "/dev/zero: cannot read the demo file: not a regular file"},
        {huge, huge + ": cannot read the demo file: larger than 67108864 bytes"},
    };
    for (const auto& c : cases) {
        try {
            readDemo(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const DemoError& error) {
            // The whole message is compared, and it has no line number, since these files fail
            // before any line is parsed. "No such file or directory" and "Is a directory" are the
            // system's wording for its errors.
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // An ordinary file still reads, so the checks above do not simply refuse everything.
    EXPECT_EQ(readDemo(dir.write("a.demo", kHeader + "1 - - 0 0\n")).frames.size(), 1u);
}

// Beyond the limits a header crashed the replay (numEnemies=20000), never ended
// (numEnemies=5000) or overflowed the burst count (particleCount=2147483647); it is held to
// the config file's limits, with the config file's message after the demo's file and line.
TEST(DemoFile, HeaderSettingsAreHeldToTheConfigLimits) {
    // The limits come from the same ranges the config uses, so the expected texts follow if a
    // limit changes. The cast to int matters because std::to_string would write a floating-point
    // number with six decimals, unlike the text in the header and the report.
    const std::string most = std::to_string(static_cast<int>(enemyRange().highest));
    const std::string particles = std::to_string(static_cast<int>(particleCountRange().highest));
    const struct {
        std::string line;
        std::string key;
        std::string value;  // as the header then holds it
        // Empty when the value is taken as it stands: a number right at its limit, or -3 for
        // killsToWin and 7 for godMode, which are left alone.
        std::string report;
    } cases[] = {
        {"numEnemies=20000", "numEnemies", most,
         "h.demo:3: numEnemies=20000 is out of range [0, " + most + "]; using " + most + "\n"},
        {"numEnemies=2147483647", "numEnemies", most,
         "h.demo:3: numEnemies=2147483647 is out of range [0, " + most + "]; using " + most + "\n"},
        {"numEnemies=-4", "numEnemies", "0",
         "h.demo:3: numEnemies=-4 is out of range [0, " + most + "]; using 0\n"},
        {"particleCount=2147483647", "particleCount", particles,
         "h.demo:3: particleCount=2147483647 is out of range [0, " + particles + "]; using " +
             particles + "\n"},
        {"particleTTL=99999", "particleTTL", "1500",
         "h.demo:3: particleTTL=99999 is out of range [0, 1500]; using 1500\n"},
        {"numEnemies=" + most, "numEnemies", most, ""},
        {"killsToWin=-3", "killsToWin", "-3", ""},
        {"godMode=7", "godMode", "7", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::ostringstream report;
        // A value out of range is no DemoError: parsing goes on with the nearest limit and the
        // message goes to the stream passed in. The setting is the third line of this text, hence
        // h.demo:3 in the reports.
        const Demo demo =
            parseDemo("marble-meadow demo 1\ngame 1\n" + c.line + "\nframes\n", "h.demo", report);
        // The header keeps the corrected text, so numEnemies=-4 is stored as "0" and whoever uses
        // these settings later never meets the -4.
        EXPECT_EQ(demo.header.settings.at(c.key), c.value);
        EXPECT_EQ(report.str(), c.report);
    }
}

// A setting that shapes the simulation ignores the local file even when the demo lacks it;
// otherwise one demo would play out differently from one player's configuration to the next. Here
// the local 4 enemies give way to the shipped 10, and the local 5 kills to the demo's 7, while the
// screen width and the contours stay local.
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
    EXPECT_EQ(replaySettings({{"lives", "3"}}, demo).lives, 1)
        << "a demo from before lives was played with one";

    // What a recording writes reads back to the same simulation.
    Settings recorded = computeSettings(local);
    // Unlike the 1 that a header without lives stands for, 4 shows whether the setting was really
    // written.
    recorded.lives = 4;
    // With an empty local map, the 5 kills, god mode and 4 enemies can come from nowhere but the
    // header; the shipped values are 20, off and 10.
    const Settings replayed = replaySettings({}, demoHeaderFor(recorded, "1").settings);
    EXPECT_EQ(replayed.killsToWin, recorded.killsToWin);
    EXPECT_EQ(replayed.godMode, recorded.godMode);
    EXPECT_EQ(replayed.numEnemies, recorded.numEnemies);
    EXPECT_EQ(replayed.lives, 4);
}

// Each setting the table marks for demos goes through a header's text and back into the
// settings a replay plays with, whatever the local file says; no other setting is written.
TEST(DemoFile, EverySettingRecordedInDemosRoundTripsThroughTheHeader) {
    const Settings shipped = computeSettings({});
    std::set<std::string> recordedKeys;
    for (const SettingRow& row : settingTable()) {
        // Rows that are not marked are left out of recordedKeys, so the comparison at the end
        // fails if the header holds one of them.
        if (!row.recordedInDemos) {
            continue;
        }
        SCOPED_TRACE(std::string(row.key));
        recordedKeys.emplace(row.key);
        const Settings recorded = withOtherValue(row, shipped);
        const Demo demo =
            parseDemo(demoHeaderText(demoHeaderFor(recorded, "1")) + "1 - - 0 0\n", "r.demo");
        // The local file gives this setting its shipped value, so the comparison below shows
        // whether the header's value won over it.
        const ConfigMap local = {{std::string(row.key), settingText(row, shipped)}};
        const Settings replayed = replaySettings(local, demo.header.settings);
        EXPECT_TRUE(sameSetting(row, replayed, recorded)) << settingText(row, replayed);
    }
    std::set<std::string> headerKeys;
    // Made from the shipped settings, so this also shows that a setting is recorded when it has
    // its default value. A replay then does not depend on that default staying the same.
    for (const auto& [key, value] : demoHeaderFor(shipped, "1").settings) {
        headerKeys.insert(key);
    }
    // Comparing whole sets catches both mistakes: a marked setting the header leaves out, and a
    // setting it holds without the mark.
    EXPECT_EQ(headerKeys, recordedKeys);
}

}  // namespace
