#pragma once

#include <array>
#include <optional>
#include <string_view>

// The settings that make one game harder or easier than another: what a preset sets and
// what records are kept apart by. God mode is among them so that a game that cannot be lost
// never counts as one that could.
struct GameSetup {
    int lives = 1;
    int numEnemies = 10;
    int killsToWin = 20;
    bool godMode = false;

    bool operator==(const GameSetup&) const = default;
};

// A named setup the options screen offers beside the single settings.
struct Preset {
    std::string_view name;
    GameSetup setup;
};

// Classic (the game as it ships), Relaxed and Hard, in the order the options screen shows
// them.
const std::array<Preset, 3>& presets();

struct Settings;

// The setup of the game the settings make.
GameSetup gameSetupOf(const Settings& settings);

// The preset with exactly this setup, if any.
std::optional<std::string_view> presetName(const GameSetup& setup);
