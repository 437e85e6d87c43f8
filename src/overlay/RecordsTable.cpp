#include "overlay/RecordsTable.h"

#include <utility>

#include "overlay/HudText.h"

namespace {

std::string plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "3 lives, 6 enemies, 25 kills", as the options screen names the settings, then the arena
// when it is not the meadow; a Waves game has no target and brings its own enemies, so its
// setup is "Waves: 3 lives".
std::string setupText(const GameSetup& game) {
    const Settings& setup = game.values();
    std::string text;
    if (gameModeOf(setup) == GameMode::Waves) {
        text = "Waves: " + plural(setup.lives, "life", "lives");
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

RecordsRow row(std::string game, const GameRecord& record) {
    return {std::move(game),
            std::to_string(record.played),
            std::to_string(record.won),
            record.bestSeconds ? clockText(*record.bestSeconds) : "-",
            countOrDash(record.mostKills),
            countOrDash(record.bestScore),
            countOrDash(record.bestWave)};
}

}  // namespace

std::vector<RecordsRow> recordsRows(const Records& records) {
    std::vector<RecordsRow> rows;
    for (const Preset& preset : presets()) {
        rows.push_back(row(std::string(preset.name), records.recordOf(preset.setup)));
    }
    for (const RecordEntry& entry : records.entries()) {
        if (!presetName(entry.setup)) {
            rows.push_back(row(setupText(entry.setup), entry.record));
        }
    }
    return rows;
}
