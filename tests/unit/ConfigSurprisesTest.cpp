// Configuration files that used to play differently from what they say without a word: each
// is now either read as meant or named on standard error.
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "config/Settings.h"
#include "files/ConfigFile.h"
#include "support/TempDir.h"

namespace {

// One call of loadSettings with everything expected of it: the messages and the resulting
// settings.
struct SurpriseCase {
    const char* name;
    // The file's text; none for a file that is not there.
    std::optional<std::string> file;
    // Decides whether a missing file is reported: Requested names it on standard error, Found
    // stays silent.
    ConfigOrigin origin;
    // What standard error says; the file's path stands for "FILE".
    std::string errors;
    // A predicate, because each case looks at different fields of the settings.
    std::function<bool(const Settings&)> played;
};

// Puts the real path in place of each "FILE", whose length is the 4 below. The path is known only
// once the case's folder exists, so the table cannot hold it. Text without the word comes back
// unchanged.
std::string withPath(std::string text, const std::string& path) {
    for (std::size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE")) {
        text.replace(at, 4, path);
    }
    return text;
}

TEST(ConfigSurprises, ValuesThatCannotBeUsedAsWrittenAreNamed) {
    // Whole numbers are read first and clamped after: "abc" reads as 0, which killsToWin keeps but
    // targetFps raises to 30, and 99999999999 saturates and then drops to 240. Decimals work
    // alike, so "50%" reads as 50 and becomes 1. A decimal comma gives the default instead of the
    // digits before it: masterVolume=0,25 plays at 1, not 0. The default musicVolume is 0.5
    // anyway, so in that case the message is the telling part.
    const SurpriseCase cases[] = {
        {"text for a number keeps its value of 0", "killsToWin=abc\n", ConfigOrigin::Found,
         "killsToWin=abc is not a number; using 0\n",
         [](const Settings& s) { return s.killsToWin == 0; }},
        {"an on/off word reads as off", "fullscreen=true\n", ConfigOrigin::Found,
         "fullscreen=true is not a number; using 0\n",
         [](const Settings& s) { return !s.fullscreen; }},
        {"digits before the text are a number", "screenWidth=1280px\nnumEnemies=2.5\n",
         ConfigOrigin::Found, "",
         [](const Settings& s) { return s.screenWidth == 1280.0f && s.numEnemies == 2; }},
        {"a byte-order mark is skipped", "\xEF\xBB\xBFkillsToWin=7\n", ConfigOrigin::Found, "",
         [](const Settings& s) { return s.killsToWin == 7; }},
        {"a mark before a comment leaves a comment", "\xEF\xBB\xBF#killsToWin=7\n",
         ConfigOrigin::Found, "", [](const Settings& s) { return s.killsToWin == 20; }},
        {"the mouse sensitivity is clamped like the rest", "mouseSensitivity=500\n",
         ConfigOrigin::Found, "mouseSensitivity=500 is out of range [0, 360]; using 360\n",
         [](const Settings& s) { return s.mouseSensitivity == 360.0f; }},
        {"a negative sensitivity is no turning", "mouseSensitivity=-0.5\n", ConfigOrigin::Found,
         "mouseSensitivity=-0.5 is out of range [0, 360]; using 0\n",
         [](const Settings& s) { return s.mouseSensitivity == 0.0f; }},
        {"a sensitivity that is no finite number takes the shipped one", "mouseSensitivity=nan\n",
         ConfigOrigin::Found, "mouseSensitivity=nan is not a finite number; using 0.1\n",
         [](const Settings& s) { return s.mouseSensitivity == 0.1f; }},
        // One line per value, quoting it as written and giving the value played with.
        {"a decimal comma is no silence: the shipped volume plays", "musicVolume=0,5\n",
         ConfigOrigin::Found,
         "musicVolume=0,5 has a decimal comma, which the game does not read; using 0.5\n",
         [](const Settings& s) { return s.musicVolume == 0.5f; }},
        {"every volume alike", "masterVolume=0,25\neffectsVolume=1,0\n", ConfigOrigin::Found,
         "masterVolume=0,25 has a decimal comma, which the game does not read; using 1\n"
         "effectsVolume=1,0 has a decimal comma, which the game does not read; using 1\n",
         [](const Settings& s) { return s.masterVolume == 1.0f && s.effectsVolume == 1.0f; }},
        {"a render scale with a comma is quoted as written", "renderScale=0,5\n",
         ConfigOrigin::Found,
         "renderScale=0,5 has a decimal comma, which the game does not read; using 1\n",
         [](const Settings& s) { return s.renderScale == 1.0f; }},
        {"a decimal with a unit reads its number, quoted as written", "musicVolume=50%\n",
         ConfigOrigin::Found, "musicVolume=50% is out of range [0, 1]; using 1\n",
         [](const Settings& s) { return s.musicVolume == 1.0f; }},
        {"a decimal out of range is quoted as written", "renderScale=0.10\n", ConfigOrigin::Found,
         "renderScale=0.10 is out of range [0.25, 1]; using 0.25\n",
         [](const Settings& s) { return s.renderScale == 0.25f; }},
        {"text for a ranged number names the value used once", "targetFps=abc\n",
         ConfigOrigin::Found, "targetFps=abc is not a number; using 30\n",
         [](const Settings& s) { return s.targetFps == 30; }},
        {"an exponent is not read as the number it writes", "targetFps=1e39\n", ConfigOrigin::Found,
         "targetFps=1e39 reads as 1, out of range [30, 240]; using 30\n",
         [](const Settings& s) { return s.targetFps == 30; }},
        {"a whole number out of range is quoted as written", "targetFps=99999999999\n",
         ConfigOrigin::Found, "targetFps=99999999999 is out of range [30, 240]; using 240\n",
         [](const Settings& s) { return s.targetFps == 240; }},
        {"a requested file that is missing says why", std::nullopt, ConfigOrigin::Requested,
         "--config FILE: No such file or directory; playing with the shipped settings\n",
         [](const Settings& s) { return s.killsToWin == 20; }},
        {"a file looked up and missing stays as it was", std::nullopt, ConfigOrigin::Found, "",
         [](const Settings& s) { return s.killsToWin == 20; }},
    };
    // loadSettings works on the global settings, which other tests in the process share, so they
    // are put back at the end.
    const Settings before = settings;
    for (const SurpriseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // No text means a path at which nothing was written, which differs from an empty file. The
        // new folder for each case makes sure of that.
        const std::string path =
            c.file ? dir.write("config.cfg", *c.file) : (dir.path() / "absent.cfg").string();
        // The map is global too; without this, keys from the previous case could reach the next
        // one.
        configMap.clear();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        loadSettings(path, c.origin);
        // The captured text is fetched before the checks. Both captures must end in each round,
        // because GoogleTest allows only one at a time per stream.
        const std::string errors = testing::internal::GetCapturedStderr();
        // Fetched only to end the capture; the text, such as the reader's line about a file it
        // cannot open, is not compared here.
        testing::internal::GetCapturedStdout();
        // The whole text is compared, so an extra or repeated message fails as well as a missing
        // one.
        EXPECT_EQ(errors, withPath(c.errors, path));
        EXPECT_TRUE(c.played(settings));
    }
    // The checks above are EXPECT and not ASSERT, so a failing case still reaches this clean-up.
    configMap.clear();
    settings = before;
}

TEST(ConfigSurprises, AFolderGivenAsTheConfigSaysSo) {
    TempDir dir;
    // The reason is the system's own text for the error, so it is compared with strerror rather
    // than with fixed words.
    EXPECT_EQ(configFileProblem(dir.path().string()), std::strerror(EISDIR));
    // No problem is an empty optional. The path is relative, so the test has to run in the folder
    // that holds the shipped config.cfg.
    EXPECT_EQ(configFileProblem("config.cfg"), std::nullopt);
}

// The shipped file is read without a word, so every message a player sees is about a change
// of theirs.
TEST(ConfigSurprises, TheShippedFileSaysNothing) {
    const Settings before = settings;
    configMap.clear();
    testing::internal::CaptureStderr();
    // Requested matters: if the file were not found, Found would say nothing and leave the
    // defaults, and both checks below would pass without anything having been read.
    loadSettings("config.cfg", ConfigOrigin::Requested);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // An empty map yields the built-in defaults. The shipped file must agree with them in every
    // compared field, so a default changed in one place has to be changed in the other.
    EXPECT_EQ(settings, computeSettings({}));
    configMap.clear();
    settings = before;
}

}  // namespace
