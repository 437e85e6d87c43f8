#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "config/SettingLimits.h"
#include "config/Settings.h"
#include "files/ConfigFile.h"

namespace {

// The limits of the display the end-to-end tests run on: a 1280 x 720 monitor and a driver
// whose largest texture side is 16384.
constexpr int kMonitorWidth = 1280;
constexpr int kMonitorHeight = 720;
constexpr int kLargestTexture = 16384;

// Settings from one line of "config.cfg", through every limit the game applies, with what
// the limits said.
struct Limited {
    Settings settings;
    std::string report;
};

Limited limited(const std::string& line) {
    ConfigMap map;
    const std::size_t equals = line.find('=');
    map[line.substr(0, equals)] = line.substr(equals + 1);
    // The start-up order: the values as written are told, then the display's limits quote
    // the configuration's text.
    configMap = map;
    std::ostringstream report;
    reportUnusableValues(map, report);
    Limited result{computeSettings(map), {}};
    limitGameSettings(result.settings, report);
    limitScreenSize(result.settings, kMonitorWidth, kMonitorHeight, report);
    limitShadowMapSize(result.settings, kLargestTexture, report);
    result.report = report.str();
    configMap.clear();
    return result;
}

// The line that names a value brought into [lowest, highest].
std::string clamped(const std::string& key, long long value, int lowest, int highest, int used) {
    return key + "=" + std::to_string(value) + " is out of range [" + std::to_string(lowest) +
           ", " + std::to_string(highest) + "]; using " + std::to_string(used) + "\n";
}

struct ExtremeCase {
    std::string line;
    std::function<float(const Settings&)> field;
    float used;
    std::string report;  // empty: the value is in range and passes unchanged
};

// The ends as a player reads them in the settings reference, for the meadow: 398 enemies
// (the collision world's 16384 objects, 40 bullets a cube), 13107 particles a burst (five
// times as many fit the 65536 kept), 1500 units of particle travel (the far plane).
TEST(SettingLimits, ExtremeValuesAreClampedOnceAndNamedAndTheEndsPassUnchanged) {
    const auto enemies = [](const Settings& s) { return float(s.numEnemies); };
    const auto count = [](const Settings& s) { return float(s.particleCount); };
    const auto ttl = [](const Settings& s) { return float(s.particleTTL); };
    const auto lives = [](const Settings& s) { return float(s.lives); };
    const auto shadow = [](const Settings& s) { return float(s.shadowMapSize); };
    const auto width = [](const Settings& s) { return s.screenWidth; };
    const auto halfHeight = [](const Settings& s) { return s.halfScreenHeight; };
    const int kMax = std::numeric_limits<int>::max();

    const ExtremeCase cases[] = {
        {"numEnemies=16383", enemies, 398.0f, clamped("numEnemies", 16383, 0, 398, 398)},
        {"numEnemies=99999999999", enemies, 398.0f,
         clamped("numEnemies", 99999999999LL, 0, 398, 398)},
        {"numEnemies=-4", enemies, 0.0f, clamped("numEnemies", -4, 0, 398, 0)},
        {"numEnemies=398", enemies, 398.0f, ""},
        {"numEnemies=0", enemies, 0.0f, ""},
        {"particleCount=1000000", count, 13107.0f,
         clamped("particleCount", 1000000, 0, 13107, 13107)},
        {"particleCount=429496730", count, 13107.0f,
         clamped("particleCount", 429496730, 0, 13107, 13107)},
        {"particleCount=-1", count, 0.0f, clamped("particleCount", -1, 0, 13107, 0)},
        {"particleCount=13107", count, 13107.0f, ""},
        {"particleTTL=2147483647", ttl, 1500.0f, clamped("particleTTL", kMax, 0, 1500, 1500)},
        {"particleTTL=-150", ttl, 0.0f, clamped("particleTTL", -150, 0, 1500, 0)},
        {"particleTTL=1500", ttl, 1500.0f, ""},
        {"particleTTL=0", ttl, 0.0f, ""},
        {"lives=0", lives, 1.0f, clamped("lives", 0, 1, 9, 1)},
        {"lives=10", lives, 9.0f, clamped("lives", 10, 1, 9, 9)},
        {"lives=9", lives, 9.0f, ""},
        {"shadowMapSize=0", shadow, 1.0f, clamped("shadowMapSize", 0, 1, 16384, 1)},
        {"shadowMapSize=abc", shadow, 1.0f, "shadowMapSize=abc is not a number; using 1\n"},
        {"shadowMapSize=-2048", shadow, 1.0f, clamped("shadowMapSize", -2048, 1, 16384, 1)},
        {"shadowMapSize=1073741824", shadow, 16384.0f,
         clamped("shadowMapSize", 1073741824, 1, 16384, 16384)},
        {"shadowMapSize=16384", shadow, 16384.0f, ""},
        {"shadowMapSize=1", shadow, 1.0f, ""},
        {"screenWidth=65536", width, 1280.0f, clamped("screenWidth", 65536, 1, 1280, 1280)},
        {"screenWidth=2147483647", width, 1280.0f, clamped("screenWidth", kMax, 1, 1280, 1280)},
        {"screenWidth=1280", width, 1280.0f, ""},
        {"screenWidth=1", width, 1.0f, ""},
        {"screenHeight=100000", halfHeight, 360.0f, clamped("screenHeight", 100000, 1, 720, 720)},
        // No window has a side of 0 or less: the window refuses it as before, and the limits
        // only name the key first.
        {"screenWidth=0", width, 0.0f, "screenWidth=0 is below 1: no window can have it\n"},
        {"screenHeight=-5", halfHeight, -2.5f,
         "screenHeight=-5 is below 1: no window can have it\n"},
    };
    for (const ExtremeCase& c : cases) {
        SCOPED_TRACE(c.line);
        const Limited result = limited(c.line);
        EXPECT_EQ(c.field(result.settings), c.used);
        EXPECT_EQ(result.report, c.report);
    }
}

TEST(SettingLimits, ValuesAsShippedNeedNoClamp) {
    EXPECT_EQ(limited("").report, "");
}

}  // namespace
