#include "config/Presets.h"

#include <algorithm>

#include "config/SettingTable.h"

namespace {

Settings shippedSettings() {
    return computeSettings(ConfigMap{});
}

GameSetup setupWith(int lives, int numEnemies, int killsToWin) {
    Settings values = shippedSettings();
    values.lives = lives;
    values.numEnemies = numEnemies;
    values.killsToWin = killsToWin;
    return GameSetup(values);
}

}  // namespace

GameSetup::GameSetup() : held(shippedSettings()) {}

GameSetup::GameSetup(const Settings& from) : held(shippedSettings()) {
    for (const SettingRow* row : setupRows()) {
        copySetting(*row, from, held);
    }
}

bool GameSetup::operator==(const GameSetup& other) const {
    return std::ranges::all_of(
        setupRows(), [&](const SettingRow* row) { return sameSetting(*row, held, other.held); });
}

// Classic is the shipped config.cfg (shown as Standard, apart from the Classic mode); Relaxed
// forgives two hits and thins the crossfire while keeping the target; Hard doubles both the enemies
// and the target.
const std::array<Preset, 3>& presets() {
    static const std::array<Preset, 3> list = {{
        {"Classic", GameSetup(), "Standard"},
        {"Relaxed", setupWith(3, 6, 20), "Relaxed"},
        {"Hard", setupWith(1, 20, 40), "Hard"},
    }};
    return list;
}

GameSetup gameSetupOf(const Settings& settings) {
    return GameSetup(settings);
}

std::optional<std::string_view> presetName(const GameSetup& setup) {
    for (const Preset& preset : presets()) {
        if (preset.setup == setup) {
            return preset.name;
        }
    }
    return std::nullopt;
}
