#include "config/Presets.h"

#include "config/Settings.h"

namespace {

// Classic is the shipped config.cfg; Relaxed forgives two hits and thins the crossfire
// while keeping the target; Hard doubles both the enemies and the target.
constexpr std::array<Preset, 3> kPresets = {{
    {"Classic", {1, 10, 20, false}},
    {"Relaxed", {3, 6, 20, false}},
    {"Hard", {1, 20, 40, false}},
}};

}  // namespace

const std::array<Preset, 3>& presets() {
    return kPresets;
}

GameSetup gameSetupOf(const Settings& settings) {
    return {settings.lives, settings.numEnemies, settings.killsToWin, settings.godMode};
}

std::optional<std::string_view> presetName(const GameSetup& setup) {
    for (const Preset& preset : kPresets) {
        if (preset.setup == setup) {
            return preset.name;
        }
    }
    return std::nullopt;
}
