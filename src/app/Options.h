#pragma once

#include <vector>

#include "config/ConfigWriter.h"
#include "config/Settings.h"
#include "overlay/OptionValues.h"

// The options screen's values as the settings hold them.
OptionValues optionValues(const Settings& from);

// Brings the options into the ranges the configuration file's values are held to: the
// screen's sliders take typed values beyond their ends, and a number of enemies or particles
// beyond its range breaks the game. Quietly, unlike loading: a value being typed is written
// back every frame until the typing ends.
void limitOptions(OptionValues& options);

// Copies the options that act at once into the settings: all but the number of enemies, the
// kills to win and the lives, which set the rules of a game and wait for the next one.
void applyImmediateOptions(const OptionValues& options, Settings& into);
// Copies every option, at the start of a new game.
void applyAllOptions(const OptionValues& options, Settings& into);
// Whether options are chosen that only the next game takes up.
bool awaitsRestart(const OptionValues& options, const Settings& current);

// The configuration lines that give the file the wanted values: one per option whose value
// differs from what the file gives now, so a save leaves lines the player did not change
// exactly as they were.
std::vector<ConfigValue> changedConfigValues(const OptionValues& wanted,
                                             const OptionValues& inFile);
