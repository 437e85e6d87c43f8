#include "overlay/RecordsTable.h"

#include <optional>
#include <string_view>
#include <utility>

#include "game/GameModes.h"
#include "overlay/HudText.h"

namespace {

std::string plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "3 lives, 6 enemies, 25 kills", as the options screen names the settings; a game of waves
// has no target and brings its own enemies, so its setup is its lives alone.
std::string countsText(const Settings& setup) {
    if (playsWaves(gameModeOf(setup))) {
        return plural(setup.lives, "life", "lives");
    }
    return plural(setup.lives, "life", "lives") + ", " +
           plural(setup.numEnemies, "enemy", "enemies") + ", " +
           plural(setup.killsToWin, "kill", "kills");
}

// The preset the setup matches, whatever its arena and mode.
std::optional<std::string_view> presetOf(const Settings& setup) {
    for (const Preset& preset : presets()) {
        Settings moved = setup;
        moved.arena = preset.setup.values().arena;
        moved.mode = preset.setup.values().mode;
        if (GameSetup(moved) == preset.setup) {
            return preset.title;
        }
    }
    return std::nullopt;
}

// "Hedge maze: Waves, Relaxed"; "Meadow: Classic, 3 lives, 1 enemy, 5 kills, god mode".
std::string setupText(const GameSetup& game, const ArenaTitles& titles) {
    const Settings& setup = game.values();
    const auto title = titles.find(setup.arena);
    std::string text = (title != titles.end() ? title->second : setup.arena) + ": " +
                       gameMode(gameModeOf(setup)).title + ", ";
    if (const std::optional<std::string_view> preset = presetOf(setup)) {
        return text + std::string(*preset);
    }
    text += countsText(setup);
    return setup.godMode ? text + ", god mode" : text;
}

std::string countOrDash(const std::optional<int>& count) {
    return count ? std::to_string(*count) : "-";
}

RecordsRow row(std::string game, const GameRecord& record, int today) {
    RecordsRow shown{std::move(game),
                     std::to_string(record.played),
                     std::to_string(record.won),
                     record.bestSeconds ? clockText(*record.bestSeconds) : "-",
                     countOrDash(record.mostKills),
                     countOrDash(record.bestScore),
                     countOrDash(record.bestWave)};
    if (record.day == today) {
        shown.bestToday = countOrDash(record.dayScore);
    }
    if (record.bestDay && record.bestScore) {
        shown.bestDay = std::to_string(*record.bestScore) + " on " + dayText(*record.bestDay);
    }
    return shown;
}

}  // namespace

std::vector<RecordsRow> recordsRows(const Records& records, int today, const ArenaTitles& titles) {
    std::vector<RecordsRow> rows;
    for (const RecordEntry& entry : records.entries()) {
        rows.push_back(row(setupText(entry.setup, titles), entry.record, today));
    }
    return rows;
}
