/*
 * Checks how configuration text becomes settings, from the bytes of a file to typed values. The
 * fixture writes text to a temporary file, readConfigFile fills a map of trimmed keys and values,
 * and computeSettings turns that map into numbers, flags and paths. Tests of the map itself stop
 * after the second step, while those of a setting go through all three. Messages are compared by
 * capturing the output streams around the read. The last tests call the integer parser and the
 * trimming directly.
 */
#include "files/ConfigFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "config/Settings.h"
#include "support/TempDir.h"

namespace {

// Writes the text to a real file and reads it back through the game's reader.
class ConfigFileTest : public ::testing::Test {
protected:
    ConfigMap read(const std::string& text) {
        {
            // The block closes and so flushes the stream before readConfigFile opens the same
            // path; otherwise short text could still sit in the buffer. Binary mode passes "\r\n"
            // and the byte-order mark on unaltered, and opening truncates what an earlier call
            // wrote.
            std::ofstream file(path, std::ios::binary);
            file << text;
        }
        ConfigMap map;
        readConfigFile(path.string(), map);
        return map;
    }

    Settings settingsFrom(const std::string& text) { return computeSettings(read(text)); }

    // Also removes the empty directory that one test makes at this path; if nothing is there,
    // remove just returns false.
    ~ConfigFileTest() override { std::filesystem::remove(path); }

    // The process id keeps test processes running side by side apart. Tests within one process
    // share the name, so each must leave the path free for the next.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("marble-config-" + std::to_string(::getpid()) + ".cfg");
};

struct WidthCase {
    const char* file;
    float screenWidth;
};

TEST_F(ConfigFileTest, ReadsTheScreenWidthThroughBlanksTabsAndLineEndings) {
    // Reading stops at the first character that is no digit: "1280px" gives 1280, "0x10" gives 0
    // and "1e3" gives 1.
    const WidthCase cases[] = {
        {"screenWidth=1024", 1024},
        {"screenWidth = 1024\n", 1024},
        {"\tscreenWidth\t=\t1024\t\n", 1024},
        {"   screenWidth=1024\n", 1024},
        {"screenWidth=1024\r\n", 1024},
        {"screenWidth=1280px\n", 1280},
        {"ScreenWidth=800\n", 1280},  // keys are case-sensitive: the default stays
        {"screenWidth=1024\nscreenWidth=640\n", 1024},  // first occurrence wins
        {"#screenWidth=640\nscreenWidth=1024\n", 1024},
        {"\xEF\xBB\xBFscreenWidth=640\n", 640},  // a byte-order mark is no part of the key
        {"screenWidth=0x10\n", 0},
        {"screenWidth=1e3\n", 1},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(settingsFrom(c.file).screenWidth, c.screenWidth);
    }
}

struct FlagCase {
    const char* file;
    bool fullscreen;
};

TEST_F(ConfigFileTest, FlagsAreTrueExactlyForNonZeroIntegers) {
    // A flag is the leading integer compared with zero, so "true" and an empty value both read as
    // 0, and -1 counts as on.
    const FlagCase cases[] = {
        {"fullscreen=1", true},     {"fullscreen=2", true}, {"fullscreen=-1", true},
        {"fullscreen=true", false}, {"fullscreen=", false}, {"fullscreen=0", false},
        {"#fullscreen=1", false},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(settingsFrom(c.file).fullscreen, c.fullscreen);
    }
}

TEST_F(ConfigFileTest, KeepsKeysAndValuesAsWritten) {
    const ConfigMap map = read("a=b=c\n #fullscreen=1\n\nparticleCount=50 many\n");
    // The split is at the first "=" only; later ones belong to the value.
    EXPECT_EQ(map.at("a"), "b=c");
    // Only the very first character marks a comment.
    EXPECT_EQ(map.at("#fullscreen"), "1");
    // A blank line is stored as an empty key with an empty value; at() would throw if it were
    // skipped.
    EXPECT_EQ(map.at(""), "");
    EXPECT_EQ(computeSettings(map).particleCount, 50);
    EXPECT_FALSE(computeSettings(map).fullscreen);
}

TEST_F(ConfigFileTest, ComplexTextureChoosesTheSurfaceTexture) {
    // The switch follows the flag rule: "yes" has no digits and reads as 0, while -1 is non-zero.
    EXPECT_EQ(settingsFrom("complexTexture=0").surfaceTexturePath, "Texture/noise.png");
    EXPECT_EQ(settingsFrom("complexTexture=yes").surfaceTexturePath, "Texture/noise.png");
    EXPECT_EQ(settingsFrom("complexTexture=-1").surfaceTexturePath, "Texture/wooden-crate.jpg");
    EXPECT_EQ(settingsFrom("complexTexture=1").surfaceTexturePath, "Texture/wooden-crate.jpg");
}

TEST_F(ConfigFileTest, ValuesPassUnchangedWithoutRangeChecks) {
    // useCelShade is a number and not a flag, so 2 stays 2. The odd width shows that halves are
    // taken in floating point: 801 gives 400.5, not 400.
    const Settings s = settingsFrom("useCelShade=2\nscreenWidth=801\nscreenHeight=-3\n");
    EXPECT_EQ(s.useCelShade, 2);
    EXPECT_FLOAT_EQ(s.halfScreenWidth, 400.5f);
    EXPECT_FLOAT_EQ(s.screenHeight, -3.0f);
    EXPECT_FLOAT_EQ(s.halfScreenHeight, -1.5f);
}

TEST_F(ConfigFileTest, LineWithoutEqualsIsIgnoredWithAWarningNamingIt) {
    testing::internal::CaptureStderr();
    const ConfigMap map =
        read("# a comment = fine\nscreenWidth 1024\n\n  \t\nnumEnemies=3\nfullscreen\r\n");
    // Line numbers start at 1 and count comments and blank lines, which draw no warning
    // themselves: "fullscreen" is the sixth line. Its "\r" is trimmed before it is quoted.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              path.string() + ":2: ignored, no \"=\": screenWidth 1024\n" + path.string() +
                  ":6: ignored, no \"=\": fullscreen\n");
    EXPECT_FALSE(map.contains("screenWidth 1024"));
    EXPECT_FALSE(map.contains("fullscreen"));
    EXPECT_EQ(map.at("numEnemies"), "3");
}

TEST_F(ConfigFileTest, UnreadableFileIsReportedByNameAndLeavesTheMapEmpty) {
    const std::string absent = path.string() + ".absent";
    // A directory opens as a stream but cannot be read.
    std::filesystem::create_directory(path);
    // One path fails on opening, the other on reading; both must give the same message, on
    // standard output.
    for (const std::string& file : {absent, path.string()}) {
        SCOPED_TRACE(file);
        ConfigMap map;
        testing::internal::CaptureStdout();
        readConfigFile(file, map);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to open file\n" + file + "\n");
        EXPECT_TRUE(map.empty());
    }
}

// A FIFO blocked start-up for good and /dev/zero grew without end; neither is read, and a
// file beyond a megabyte is not read either. Each is named on a line of its own.
TEST(ConfigFile, FilesThatAreNotRegularOrTooLargeAreNamedAndNotRead) {
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo.cfg").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir.write("huge.cfg", "screenWidth=640\n");
    // One byte past the limit of 1 << 20 = 1048576, so a limit checked with the wrong comparison
    // shows up.
    std::filesystem::resize_file(huge, (1 << 20) + 1);
    const struct {
        std::string file;
        std::string err;
    } cases[] = {
        {fifo, fifo + ": not read (not a regular file)\n"},
        {"/dev/zero", "/dev/zero: not read (not a regular file)\n"},
        {huge, huge + ": not read (larger than 1048576 bytes)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ConfigMap map;
        testing::internal::CaptureStderr();
        readConfigFile(c.file, map);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        EXPECT_TRUE(map.empty());
    }
    // Up to the limit the file is read.
    const std::string full = dir.write("full.cfg", "screenWidth=640\n#");
    // Exactly at the limit. The zero bytes that fill the file follow the "#", so they belong to a
    // comment line and add no key.
    std::filesystem::resize_file(full, 1 << 20);
    ConfigMap map;
    readConfigFile(full, map);
    EXPECT_EQ(map.at("screenWidth"), "640");
}

struct SensitivityCase {
    const char* file;
    float mouseSensitivity;
};

TEST_F(ConfigFileTest, MouseSensitivityIsADecimalThatNeverBreaksTheView) {
    // Text without a number gives 0, and finite numbers are clamped to 0 to 360. Infinity gives
    // the default 0.1 rather than the upper limit 360, so the finiteness check has to come before
    // the clamp.
    const SensitivityCase cases[] = {
        {"mouseSensitivity=0.25", 0.25f},
        {"mouseSensitivity = 2", 2.0f},
        {"mouseSensitivity=.5deg", 0.5f},
        {"mouseSensitivity=abc", 0.0f},
        {"mouseSensitivity=", 0.0f},
        {"mouseSensitivity=-0.3", 0.0f},   // no turning against the mouse
        {"mouseSensitivity=1e9", 360.0f},  // at most a full turn per pixel
        {"mouseSensitivity=nan", 0.1f},
        {"mouseSensitivity=inf", 0.1f},
        {"mouseSensitivity=1e60", 0.1f},  // beyond a float: infinite
    };
    for (const SensitivityCase& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(settingsFrom(c.file).mouseSensitivity, c.mouseSensitivity);
    }
}

struct IntegerCase {
    const char* text;
    int value;
};

TEST(ConfigInteger, ReadsLikeAtoiAndSaturatesBeyond32Bits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The values on both sides of each limit show that the limit itself is read exactly and the
    // next number is held there. The longest ones overflow 64 bits too, so a wider type alone
    // would not do. A sign must touch its digits: "- 1" is 0.
    const IntegerCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"  \v\f42", 42},
        {"+7", 7},
        {"-12x", -12},
        {"- 1", 0},
        {"007", 7},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"2147483648", kMax},
        {"-2147483649", kMin},
        {"99999999999999999999999", kMax},
        {"-99999999999999999999999", kMin},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(configInteger(c.text), c.value);
    }
}

TEST(TrimWhitespace, RemovesOnlyBlanksTabsAndLineEnds) {
    EXPECT_EQ(trimWhitespace(" \t\r\n a b \r\n"), "a b");
    EXPECT_EQ(trimWhitespace(" \t\r\n"), "");
    // Vertical tabs stay here, although configInteger skips them in front of a number.
    EXPECT_EQ(trimWhitespace("\va\v"), "\va\v");
}

}  // namespace
