/*
 * Checks how configuration becomes settings: wholePixels turns float sizes into ints, and
 * computeSettings fills absent keys with defaults that must equal what the shipped config.cfg
 * gives.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "config/SettingTable.h"
#include "config/Settings.h"
#include "files/ConfigFile.h"

namespace {

TEST(Settings, WholePixelsTruncateAndSaturate) {
    EXPECT_EQ(wholePixels(1280.0f), 1280);
    EXPECT_EQ(wholePixels(400.5f), 400);
    EXPECT_EQ(wholePixels(-3.7f), -3);
    // As a float the largest int rounds up to 2147483648, one more than an int can hold, so
    // converting it straight back would be undefined; the result has to be clamped.
    EXPECT_EQ(wholePixels(static_cast<float>(std::numeric_limits<int>::max())),
              std::numeric_limits<int>::max());
    EXPECT_EQ(wholePixels(static_cast<float>(std::numeric_limits<int>::min())),
              std::numeric_limits<int>::min());
    EXPECT_EQ(wholePixels(1e30f), std::numeric_limits<int>::max());
}

// A game started without config.cfg, or with keys missing from it, plays as the shipped
// file configures it: each absent key takes the shipped file's value.
TEST(Settings, AnAbsentKeyTakesTheValueOfTheShippedFile) {
    ConfigMap shipped;
    readConfigFile("config.cfg", shipped);
    const Settings asShipped = computeSettings(shipped);
    for (const SettingRow& row : settingTable()) {
        const std::string key(row.key);
        // Erasing a key the file lacks would change nothing and prove nothing, so its presence is
        // required first.
        ASSERT_TRUE(shipped.contains(key)) << key;
        // A fresh copy each round leaves exactly one key absent.
        ConfigMap without = shipped;
        without.erase(key);
        EXPECT_TRUE(computeSettings(without) == asShipped) << "without " << key;
    }
    EXPECT_TRUE(computeSettings({}) == asShipped) << "without the file";
}

TEST(Settings, DisplayAndMouseSettingsShipAsSpecified) {
    const Settings s = computeSettings({});
    EXPECT_TRUE(s.showHud);
    EXPECT_FALSE(s.showFps);
    EXPECT_EQ(s.mouseSensitivity, 0.1f);
    EXPECT_FALSE(s.invertMouseY);
    EXPECT_TRUE(s.vsync);
}

}  // namespace
