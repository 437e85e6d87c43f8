#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "config/OptionValues.h"
#include "config/SettingTable.h"
#include "config/Settings.h"
#include "files/ConfigWriter.h"

// The options screen's values as the settings hold them.
OptionValues optionValues(const Settings& from);

// Brings the options into the ranges the configuration file's values are held to: the
// screen's sliders take typed values beyond their ends, and a number of enemies or particles
// beyond its range breaks the game. Quietly, unlike loading: a value being typed is written
// back every frame until the typing ends.
void limitOptions(OptionValues& options);

// What taking up new settings changed, for the parts of the game that act on a change.
struct SettingsChange {
    // The keys whose new values the running game took up, in the table's order.
    std::vector<std::string_view> keys;
    // What the running game must do for them beyond holding the new values.
    Reaction reactions = Reaction::None;
    // Values chosen that only the next game takes up; the chosen options keep them.
    bool awaitsNextGame = false;
    // The shadow map was made again at its new size.
    bool shadowMapRebuilt = false;

    bool has(std::string_view key) const;
    bool needs(Reaction reaction) const { return anyOf(reactions, reaction); }
};

// When settings are taken up: between two frames, or as a new game begins.
enum class SettingsMoment { BetweenFrames, NewGame };

// Writes into `live` the chosen values the game takes up at `moment`: between frames those
// that apply at once, at a new game also those that set the rules of a game (the number of
// enemies, the kills to win). Values read only at start-up are never written.
SettingsChange takeUpSettings(const OptionValues& chosen, Settings& live, SettingsMoment moment);

// Whether options are chosen that only the next game takes up.
bool awaitsRestart(const OptionValues& options, const Settings& current);

// The configuration lines that give the file the wanted values: one per option whose value
// differs from what the file gives now, so a save leaves lines the player did not change
// exactly as they were.
std::vector<ConfigValue> changedConfigValues(const OptionValues& wanted,
                                             const OptionValues& inFile);
// The same for the given rows only (the New game page keeps its arena and mode so).
std::vector<ConfigValue> changedConfigValues(std::span<const SettingRow* const> rows,
                                             const OptionValues& wanted,
                                             const OptionValues& inFile);
