#include "config/KeyBindings.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/SettingLimits.h"
#include "config/Settings.h"

namespace {

std::size_t indexOf(std::string_view label) {
    const std::span<const BoundControl> controls = boundControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].label == label) {
            return i;
        }
    }
    ADD_FAILURE() << "no control " << label;
    return 0;
}

// The shipped keys are the game's own, each control on a key of its own; every shipped value
// names a key the game knows.
TEST(KeyBindings, ShippedKeysAreTheGamesOwnAndShareNothing) {
    const Settings shipped = computeSettings({});
    for (std::size_t i = 0; i < boundControls().size(); ++i) {
        const BoundControl& control = boundControls()[i];
        SCOPED_TRACE(std::string(control.label));
        EXPECT_EQ(shipped.*control.field, control.played.name);
        EXPECT_EQ(chosenKey(shipped, control).code, control.played.code);
        EXPECT_TRUE(conflictsOf(shipped, i).empty());
        EXPECT_TRUE(findKeyName(settingRow(control.field).shipped));
    }
}

// A key two controls share, or one the game keeps for itself, is named on both sides.
TEST(KeyBindings, ConflictsAreNamed) {
    Settings values = computeSettings({});
    values.keyJump = "W";
    values.keyFire = "M";
    values.keyPause = "Up";
    EXPECT_EQ(conflictsOf(values, indexOf("Jump")), std::vector<std::string>{"Forward"});
    EXPECT_EQ(conflictsOf(values, indexOf("Forward")), std::vector<std::string>{"Jump"});
    EXPECT_EQ(conflictsOf(values, indexOf("Fire")), std::vector<std::string>{"mute"});
    EXPECT_EQ(conflictsOf(values, indexOf("Pause")), std::vector<std::string>{"menus"});
    EXPECT_TRUE(conflictsOf(values, indexOf("Left")).empty());
}

// A name the game does not know is refused as the file is read, naming its key, and the
// shipped key plays; Escape is no name, since it always quits.
TEST(KeyBindings, UnknownNamesAreRefusedAsTheFileIsRead) {
    std::ostringstream report;
    const ConfigMap file{{"keyJump", "Escape"}, {"keyFire", "MouseRight"}};
    const Settings read = computeSettings(file);
    reportUnusableValues(file, report);
    EXPECT_EQ(read.keyJump, "Space");
    EXPECT_EQ(read.keyFire, "MouseRight");
    EXPECT_EQ(report.str(), "keyJump=Escape is not a key or button name; using Space\n");
    EXPECT_EQ(keyLabel("MouseLeft"), "Left button");
    EXPECT_EQ(keyLabel("Up"), "Up arrow");
    EXPECT_EQ(keyLabel("J"), "J");
}

}  // namespace
