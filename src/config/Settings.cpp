/*
 * Turns a map of keys and texts into the Settings the game runs on, and derives from them what
 * drawing, scaling and the rules take. Each row of the setting table reads its text from the map,
 * or its shipped value, into the settings. Loading a file fills the shared configMap first, then
 * replaces the global settings as a whole.
 */
#include "config/Settings.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>

#include "config/SettingLimits.h"
#include "config/SettingTable.h"

namespace {

// The view may point into the map's entry, so it is good only while the map stays unchanged.
std::string_view valueText(const ConfigMap& map, const SettingRow& row) {
    if (const auto found = map.find(std::string(row.key)); found != map.end()) {
        return found->second;
    }
    return row.shipped;
}

}  // namespace

Settings computeSettings(const ConfigMap& map) {
    Settings s;
    for (const SettingRow& row : settingTable()) {
        readSetting(row, valueText(map, row), s);
    }
    // These follow from fields the loop fills, so they come after it.
    s.halfScreenWidth = s.screenWidth * 0.5f;
    s.halfScreenHeight = s.screenHeight * 0.5f;
    s.surfaceTexturePath = s.complexTexture ? "Texture/wooden-crate.jpg" : "Texture/noise.png";
    return s;
}

// The setting table is a constant, so the shipped values are in place before any other code
// runs.
Settings settings = computeSettings(ConfigMap{});

void loadSettings(const std::string& path, ConfigOrigin origin) {
    readConfigFile(path, configMap);
    if (origin == ConfigOrigin::Requested) {
        if (const std::optional<std::string> problem = configFileProblem(path)) {
            std::cerr << "--config " << path << ": " << *problem
                      << "; playing with the shipped settings\n";
        }
    }
    reportUnusableValues(configMap, std::cerr);
    // This overwrites every field, so limits applied any earlier would be lost.
    settings = computeSettings(configMap);
    limitGameSettings(settings, std::cerr);
}

int wholePixels(float size) {
    // This is 2 to the 31st, which a float holds exactly, unlike the largest int, 2147483647. It
    // does not fit an int itself, hence >= here, while its negative does, hence < below.
    constexpr float kBeyondInt = 2147483648.0f;
    if (size >= kBeyondInt) {
        return std::numeric_limits<int>::max();
    }
    if (size < -kBeyondInt) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(size);
}

RenderOptions renderOptionsOf(const Settings& s) {
    RenderOptions options;
    options.screenWidth = wholePixels(s.screenWidth);
    options.screenHeight = wholePixels(s.screenHeight);
    options.useCelShade = s.useCelShade;
    options.drawContours = s.drawContours;
    options.showShadowMap = s.showShadowMap;
    options.godMode = s.godMode;
    options.hitFeedback = s.hitFeedback;
    return options;
}

ResolutionOptions resolutionOptionsOf(const Settings& s) {
    return {s.renderScale, s.dynamicResolution, s.targetFps};
}

// A word that names no mode gives the classic game.
GameMode gameModeOf(const Settings& s) {
    return gameModeNamed(s.mode).value_or(GameMode::Classic);
}
