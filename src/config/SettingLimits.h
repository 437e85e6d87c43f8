#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "files/ConfigFile.h"

struct Settings;

// The values a numeric setting can take and still play, both ends included.
// Whole-number ranges hold their ends exactly.
struct SettingRange {
    double lowest;
    double highest;
};

// The value to use for a setting: the value itself inside its range, otherwise the nearer
// end, in which case one line on `report` names the key, the value read and the value used.
// Defined for int and float.
template <typename T>
T clampSetting(std::string_view key, T value, SettingRange range, std::ostream& report);

// The ranges that need no window, each derived in SettingLimits.cpp; those of the enemies
// (through the bullet range) and of the particles' life (through the far plane) from the arena
// in play.
SettingRange enemyRange();
SettingRange particleCountRange();
SettingRange particleTtlRange();
SettingRange livesRange();

// Names on `report`, one line each, the values of the map that the game cannot use as written,
// quoting the text and giving the value used: a whole number that is no number (read as 0, as
// always, so "killsToWin=abc" still wins in the first frame, unless its range says otherwise)
// or out of its fixed range (the nearer end); a decimal written with a comma ("0,5") or
// not finite (the shipped value) or out of its range (the nearer end). A display's limits
// are told when they are applied.
void reportUnusableValues(const ConfigMap& map, std::ostream& report);

struct SettingRow;

// Names on `report` the value `text` of the row when the game cannot use it as written,
// in one line with the key, the text and the value used (see reportUnusableValues). A text
// row's value is unusable when blank or not among its words.
void reportUnusableValue(const SettingRow& row, std::string_view text, std::ostream& report);

// The fixed range of a whole-number setting, by its key; none for the others. Everything
// else that reads such settings (a demo's header) goes through the same ranges.
std::optional<SettingRange> gameSettingRange(std::string_view key);

// Brings the whole-number settings with a fixed range into it (numEnemies, particleCount
// and particleTTL), without a word: reportUnusableValues tells them. A screen size below 1 is
// named here and left alone: the window then refuses it. Runs once, right after the settings
// are computed.
void limitGameSettings(Settings& settings, std::ostream& report);

// The same for the whole-number settings alone, once the arena in play is known or changes:
// the ranges of numEnemies and particleTTL follow its bullet range and far plane. Values that
// fit already are left alone, without a word.
void limitToArena(Settings& settings, std::ostream& report);

// Brings the screen sizes down to the largest window that can be shown and rendered,
// keeping the half sizes in step. Sizes below 1 are left to the window, which refuses them.
void limitScreenSize(Settings& settings, int widest, int tallest, std::ostream& report);

// Brings shadowMapSize into 1 to the largest texture side that GL can make.
void limitShadowMapSize(Settings& settings, int largestTexture, std::ostream& report);
