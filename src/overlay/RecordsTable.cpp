#include "overlay/RecordsTable.h"

#include <utility>

#include "overlay/HudText.h"

namespace {

std::string plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "3 lives, 6 enemies, 25 kills", as the options screen names the settings, then the arena
// when it is not the meadow; a game of waves has no target and brings its own enemies, so its
// setup is its mode and its lives: "Waves: 3 lives".
std::string setupText(const GameSetup& game) {
    const Settings& setup = game.values();
    std::string text;
    if (const GameMode mode = gameModeOf(setup); playsWaves(mode)) {
        text = std::string(gameMode(mode).title) + ": " + plural(setup.lives, "life", "lives");
    } else {
        text = plural(setup.lives, "life", "lives") + ", " +
               plural(setup.numEnemies, "enemy", "enemies") + ", " +
               plural(setup.killsToWin, "kill", "kills");
    }
    if (setup.arena != GameSetup().values().arena) {
        text += ", " + setup.arena;
    }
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

std::vector<RecordsRow> recordsRows(const Records& records, int today) {
    std::vector<RecordsRow> rows;
    for (const Preset& preset : presets()) {
        rows.push_back(row(std::string(preset.name), records.recordOf(preset.setup), today));
    }
    for (const RecordEntry& entry : records.entries()) {
        if (!presetName(entry.setup)) {
            rows.push_back(row(setupText(entry.setup), entry.record, today));
        }
    }
    return rows;
}
