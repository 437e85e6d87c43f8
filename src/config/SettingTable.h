#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "config/SettingLimits.h"
#include "config/Settings.h"

// The Settings field a row fills: an on/off, a whole number, a decimal or a word.
using SettingField =
    std::variant<bool Settings::*, int Settings::*, float Settings::*, std::string Settings::*>;

// How the file's text is read: a flag is on for any non-zero whole number, a whole number
// reads as atoi would, a decimal as atof would, a text as written less the blanks around it.
// A whole number may fill a float field (the screen sizes, which the game computes with as
// floats). A text row fills a std::string field.
enum class SettingType { Flag, Integer, Decimal, Text };

// When the game takes up a changed value: the next frame, the next game (the rules a game
// starts with) or only the next start of the program (what start-up builds from it).
enum class Applies { AtOnce, NextGame, NextStart };

// Where the value is held to a range. Fixed ranges follow from the game's own constants and
// are applied as the file is read; display ranges are known only once a monitor and a GL
// context can be asked, and start-up applies them (DisplayLimits).
enum class RangeKind { Any, Fixed, Display };

struct SettingLimit {
    RangeKind kind = RangeKind::Any;
    // The range of a fixed limit, computed, since some derive from the game's constants.
    SettingRange (*range)() = nullptr;
    // The upper end of a display limit as the player reads it; the lower end is 1.
    std::string_view displayEnd;
    // The values a text row accepts, the shipped one among them; empty accepts any text
    // that is not blank.
    std::span<const std::string_view> words;
    // Why the range is what it is, for the player reading the settings reference.
    std::string_view reason;
};

// What the running game does beyond taking up the new value when the options change a
// setting (GameShell::applySettings); flags, as one setting may need several.
enum class Reaction : std::uint8_t {
    None = 0,
    SwapInterval = 1 << 0,
    Fullscreen = 1 << 1,
    RebuildShadowMap = 1 << 2,
    Volumes = 1 << 3,
};

constexpr Reaction operator|(Reaction a, Reaction b) {
    return static_cast<Reaction>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr bool anyOf(Reaction set, Reaction wanted) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(wanted)) != 0;
}

// The groups of the options screen, in the order a save writes their keys.
enum class OptionsGroup { Hidden, Controls, Picture, Game, Screen, Sound, Performance };

enum class OptionsControl { None, Checkbox, Slider, List };

struct OptionsEntry {
    OptionsGroup group = OptionsGroup::Hidden;
    // The place in its group, from the top.
    int position = 0;
    std::string_view label;
    OptionsControl control = OptionsControl::None;
    // Slider ends: wide enough for every sensible game, narrow enough to aim a slider at.
    // They may lie inside the valid range; a typed value is still held to that range.
    float sliderLowest = 0.0f;
    float sliderHighest = 0.0f;
    // The choices of a list; a value from the file that is not among them still shows.
    std::span<const int> choices;
};

// One setting: its key in "config.cfg", where it lands, its shipped value, its range, when a
// change applies, its place on the options screen and its comment in the shipped file.
struct SettingRow {
    std::string_view key;
    SettingField field;
    SettingType type = SettingType::Flag;
    // The value as the shipped "config.cfg" writes it; a key missing from the file takes it.
    std::string_view shipped;
    SettingLimit limit;
    Applies applies = Applies::AtOnce;
    OptionsEntry options;
    // The comment above the key in the shipped file, one line.
    std::string_view comment;
    // The shipped file sets the row apart from the one before it with a blank line.
    bool startsParagraph = false;
    Reaction reaction = Reaction::None;
    // The value changes what happens in the game, not only how it looks: a demo's header
    // carries it and a replay takes it from there instead of the local configuration.
    bool recordedInDemos = false;
    // Records keep games apart by the value: from 1, the place of the key in the name of a
    // records section ("lives=2 numEnemies=10 ..."); 0 for a setting no part of a setup.
    int setupPlace = 0;
};

// Every setting, in the order of the shipped "config.cfg".
std::span<const SettingRow> settingTable();

// The row of `key`; null for a key the game does not know.
const SettingRow* findSettingRow(std::string_view key);

// The row that fills `field`, so code that knows the field needs no quoted key.
const SettingRow& settingRow(SettingField field);

// The rows whose values make a game setup, in the order of their setup places.
std::span<const SettingRow* const> setupRows();

// The rows the options screen shows, in the order of its groups and their positions, which
// is also the order a save adds missing keys in.
std::span<const SettingRow* const> optionRows();

// The range of a row as the settings reference gives it: "0 to 398", "1 to the driver's
// largest texture side", "0 or 1" for a flag (any non-zero number reads as 1), otherwise
// "any".
std::string rangeText(const SettingRow& row);

// The text of the shipped "config.cfg": its header, then each row's comment and value.
std::string shippedConfigText();

// Reads the text of the row's value, as a configuration file gives it, into `into`.
void readSetting(const SettingRow& row, std::string_view text, Settings& into);

// The text of the row's value in `from` as a save and a demo's header write it: 0 or 1 for a
// flag, a whole number, the shortest decimal that reads back to the same float, a text as is.
std::string settingText(const SettingRow& row, const Settings& from);

// Whether `a` and `b` hold the same value in the row's field.
bool sameSetting(const SettingRow& row, const Settings& a, const Settings& b);

// Copies the row's field from `from` into `into`.
void copySetting(const SettingRow& row, const Settings& from, Settings& into);

// The value to use for a text read: the text less the blanks around it, or the shipped value
// when that is blank or not among the row's words.
std::string usableText(const SettingRow& row, std::string_view text);

// The value to use for a decimal typed or read: NaN or infinite gives the shipped one, and the
// rest is brought quietly into a fixed range.
float usableDecimal(const SettingRow& row, float value);
