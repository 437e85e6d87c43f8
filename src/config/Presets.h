#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "config/Settings.h"

// The settings that make one game harder or easier than another: the rows of the setting
// table with a setup place (config/SettingTable.h). Presets set them and records are kept
// apart by them; god mode is among them so that a game that cannot be lost never counts as
// one that could.
class GameSetup {
public:
    // The setup of the shipped settings.
    GameSetup();
    // The setup of the game the settings make; their other values play no part.
    explicit GameSetup(const Settings& from);

    // The setup's values in their fields; every other field holds its shipped value.
    const Settings& values() const { return held; }

    bool operator==(const GameSetup& other) const;

private:
    Settings held;
};

// A named setup the options screen offers beside the single settings.
struct Preset {
    // As the records file names its section.
    std::string_view name;
    GameSetup setup;
    // As the screens name it: apart from the modes, so the shipped setup is not called
    // Classic beside the Classic mode.
    std::string_view title;
};

// Classic (the game as it ships), Relaxed and Hard, in the order the options screen shows
// them.
const std::array<Preset, 3>& presets();

// The setup of the game the settings make.
GameSetup gameSetupOf(const Settings& settings);

// The preset with exactly this setup, if any.
std::optional<std::string_view> presetName(const GameSetup& setup);
