/*
 * Moves settings between the options screen, the running game and the configuration file by
 * walking rows of the setting table. Edited values are limited first by range, then compared row
 * by row with the live settings or with those in the file, and only rows that differ are copied or
 * written out. When a row takes effect decides whether a difference is taken up now or left
 * waiting.
 */
#include "config/Options.h"

#include <algorithm>
#include <string>
#include <variant>

#include "config/SettingLimits.h"
#include "config/SettingTable.h"

OptionValues optionValues(const Settings& from) {
    return from;
}

void limitOptions(OptionValues& options) {
    for (const SettingRow* row : optionRows()) {
        // Only rows with a fixed range are limited here; the others keep what was chosen.
        if (row->limit.kind != RangeKind::Fixed) {
            continue;
        }
        const SettingRange range = row->limit.range();
        // The field's type picks the limiting; a field that is neither int nor float passes
        // through unchanged.
        if (const auto* whole = std::get_if<int Settings::*>(&row->field)) {
            options.*(*whole) = std::clamp(options.*(*whole), static_cast<int>(range.lowest),
                                           static_cast<int>(range.highest));
        } else if (const auto* decimal = std::get_if<float Settings::*>(&row->field)) {
            options.*(*decimal) = usableDecimal(*row, options.*(*decimal));
        }
    }
}

bool SettingsChange::has(std::string_view key) const {
    return std::ranges::find(keys, key) != keys.end();
}

SettingsChange takeUpSettings(const OptionValues& chosen, Settings& live, SettingsMoment moment) {
    SettingsChange change;
    for (const SettingRow& row : settingTable()) {
        if (row.options.group == OptionsGroup::Hidden || sameSetting(row, chosen, live)) {
            continue;
        }
        // With a changed number of enemies, a call between frames leaves the live value alone, and
        // the call at the new game copies it.
        const bool takenUp = row.applies == Applies::AtOnce || (row.applies == Applies::NextGame &&
                                                                moment == SettingsMoment::NewGame);
        if (takenUp) {
            copySetting(row, chosen, live);
            change.keys.push_back(row.key);
            change.reactions = change.reactions | row.reaction;
        }
    }
    // Asked after the copying, so rows just taken up no longer count as waiting.
    change.awaitsNextGame = awaitsRestart(chosen, live);
    return change;
}

bool awaitsRestart(const OptionValues& options, const Settings& current) {
    return std::ranges::any_of(optionRows(), [&](const SettingRow* row) {
        // A changed value that is read only at start-up does not count, since a new game would not
        // take it up.
        return row->applies == Applies::NextGame && !sameSetting(*row, options, current);
    });
}

std::vector<ConfigValue> changedConfigValues(const OptionValues& wanted,
                                             const OptionValues& inFile) {
    return changedConfigValues(optionRows(), wanted, inFile);
}

std::vector<ConfigValue> changedConfigValues(std::span<const SettingRow* const> rows,
                                             const OptionValues& wanted,
                                             const OptionValues& inFile) {
    std::vector<ConfigValue> values;
    for (const SettingRow* row : rows) {
        // Compared with the file's values, not the live ones; if nothing differs the list is
        // empty.
        if (!sameSetting(*row, wanted, inFile)) {
            values.push_back({std::string(row->key), settingText(*row, wanted)});
        }
    }
    return values;
}
