/*
 * Follows a set of player options from the choice to its use: takeUpSettings applies them to live
 * settings, changedConfigValues and writeConfigValues save them, and limitOptions brings them into
 * range. The tests start from computeSettings, mostly with an empty map for the defaults, and
 * compare whole OptionValues, so an option that is lost or altered along the way shows up even if
 * no check names it.
 */
#include "config/Options.h"

#include <limits>

#include <gtest/gtest.h>

#include "config/SettingLimits.h"
#include "files/ConfigFile.h"
#include "support/TempDir.h"

namespace {

// Returns options that differ from the given settings. Switches are flipped and the particle count
// is raised, which works from any start, but the fixed numbers differ only while the settings hold
// something else. A new option has to be added here, or the tests will not notice when it is
// dropped.
OptionValues everythingChanged(const Settings& from) {
    OptionValues wanted = optionValues(from);
    wanted.mouseSensitivity = 0.35f;
    wanted.invertMouseY = !wanted.invertMouseY;
    wanted.useCelShade = wanted.useCelShade != 0 ? 0 : 1;
    wanted.drawContours = !wanted.drawContours;
    wanted.drawParticles = !wanted.drawParticles;
    wanted.particleCount += 5;
    wanted.shadowMapSize = 1024;
    wanted.numEnemies = 3;
    wanted.killsToWin = 7;
    wanted.fullscreen = !wanted.fullscreen;
    wanted.vsync = !wanted.vsync;
    wanted.showHud = !wanted.showHud;
    wanted.showFps = !wanted.showFps;
    return wanted;
}

TEST(Options, RulesOfTheGameWaitForTheNextOne) {
    Settings live = computeSettings({});
    const OptionValues wanted = everythingChanged(live);
    const SettingsChange betweenFrames =
        takeUpSettings(wanted, live, SettingsMoment::BetweenFrames);
    EXPECT_TRUE(betweenFrames.awaitsNextGame);
    EXPECT_TRUE(awaitsRestart(wanted, live));
    EXPECT_EQ(live.numEnemies, 10);
    EXPECT_EQ(live.killsToWin, 20);
    EXPECT_FALSE(betweenFrames.has("numEnemies"));
    EXPECT_TRUE(betweenFrames.has("shadowMapSize"));
    // everythingChanged alters 13 options, and the two rules of the game are held back, which
    // leaves 11.
    EXPECT_EQ(betweenFrames.keys.size(), 11u);
    OptionValues applied = optionValues(live);
    // Filling in the two rules still waiting lets one comparison cover all the other options.
    applied.numEnemies = wanted.numEnemies;
    applied.killsToWin = wanted.killsToWin;
    EXPECT_EQ(applied, wanted) << "every other option acts at once";

    const SettingsChange newGame = takeUpSettings(wanted, live, SettingsMoment::NewGame);
    EXPECT_FALSE(newGame.awaitsNextGame);
    // The second call reports only what the first left over, because live already holds the rest.
    EXPECT_EQ(newGame.keys, (std::vector<std::string_view>{"numEnemies", "killsToWin"}));
    EXPECT_EQ(optionValues(live), wanted);
    EXPECT_TRUE(takeUpSettings(wanted, live, SettingsMoment::NewGame).keys.empty())
        << "nothing changes twice";
}

// Saved into a copy of the shipped file, every option reads back as chosen.
TEST(Options, SavedOptionsReadBackAsChosen) {
    TempDir dir;
    ConfigMap shipped;
    readConfigFile("config.cfg", shipped);
    const OptionValues inFile = optionValues(computeSettings(shipped));
    const OptionValues wanted = everythingChanged(computeSettings(shipped));
    // The file lists just one option. The others can read back as chosen only because they all
    // differ from the shipped values and so get written too.
    const std::string path = dir.write("config.cfg", "# mine\nkillsToWin=20\n");

    // An empty result means that the write succeeded.
    ASSERT_EQ(writeConfigValues(path, changedConfigValues(wanted, inFile)), std::nullopt);
    ConfigMap saved;
    readConfigFile(path, saved);
    EXPECT_EQ(optionValues(computeSettings(saved)), wanted);
}

// Only what the player changed is written; a value the file spells its own way stays.
TEST(Options, OnlyChangedOptionsAreWritten) {
    ConfigMap file{{"useCelShade", "5"}, {"drawContours", "yes please"}};
    const OptionValues inFile = optionValues(computeSettings(file));
    // The comparison is between parsed values, so odd spellings such as "yes please" do not count
    // as changes.
    EXPECT_TRUE(changedConfigValues(inFile, inFile).empty());

    OptionValues wanted = inFile;
    wanted.mouseSensitivity = 0.25f;
    const std::vector<ConfigValue> values = changedConfigValues(wanted, inFile);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].key, "mouseSensitivity");
    EXPECT_EQ(values[0].text, "0.25");
}

// A slider takes a typed value beyond its ends; what reaches the settings is held to the
// ranges the configuration file is, so no typed number can break the game.
TEST(Options, TypedValuesAreHeldToTheConfigurationRanges) {
    const int mostEnemies = enemyRange().highest;
    const int mostParticles = particleCountRange().highest;
    // NaN is neither above nor below a limit. The table expects 0.1 for it, not one of the ends.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The options as the player typed them and as they are to be used.
    const auto typed = [](float mouseSensitivity, int particleCount, int numEnemies) {
        // The remaining options keep their defaults, so the comparison below also shows that
        // limitOptions leaves them alone.
        OptionValues values = computeSettings({});
        values.mouseSensitivity = mouseSensitivity;
        values.particleCount = particleCount;
        values.numEnemies = numEnemies;
        return values;
    };
    const struct {
        const char* name;
        OptionValues typed;
        OptionValues used;
    } cases[] = {
        {"in range", typed(0.5f, 40, 12), typed(0.5f, 40, 12)},
        {"the ends", typed(360.0f, mostParticles, mostEnemies),
         typed(360.0f, mostParticles, mostEnemies)},
        {"beyond the ends", typed(1e9f, 1000000000, 1000000),
         typed(360.0f, mostParticles, mostEnemies)},
        {"below the ends", typed(-2.0f, -1, -3), typed(0.0f, 0, 0)},
        {"not a number", typed(nan, 10, 10), typed(0.1f, 10, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OptionValues typed = c.typed;
        limitOptions(typed);
        EXPECT_EQ(typed, c.used);
    }
}

}  // namespace
