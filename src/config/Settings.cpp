#include "config/Settings.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <string_view>

#include "config/SettingLimits.h"

namespace {

// The values of the shipped "config.cfg". A key missing from the file takes its value from
// here, so a game started without the file still opens its window and plays.
struct DefaultValue {
    std::string_view key;
    std::string_view text;
};
constexpr DefaultValue kDefaults[] = {
    {"screenWidth", "1280"},   {"screenHeight", "720"}, {"fullscreen", "0"},
    {"shadowMapSize", "2048"}, {"numEnemies", "10"},    {"killsToWin", "20"},
    {"drawParticles", "1"},    {"particleCount", "10"}, {"particleTTL", "150"},
    {"useCelShade", "1"},      {"drawContours", "1"},   {"marbleDoomMode", "0"},
    {"godMode", "0"},          {"showShadowMap", "0"},  {"complexTexture", "0"},
    {"showHud", "1"},          {"showFps", "0"},        {"mouseSensitivity", "0.1"},
    {"invertMouseY", "0"},     {"vsync", "1"},          {"lives", "1"},
};

// Beyond this a single pixel turns the view by more than a full circle.
constexpr float kMostMouseSensitivity = 360.0f;

std::string_view valueText(const ConfigMap& map, std::string_view key) {
    if (const auto found = map.find(std::string(key)); found != map.end()) {
        return found->second;
    }
    for (const DefaultValue& entry : kDefaults) {
        if (entry.key == key) {
            return entry.text;
        }
    }
    return {};
}

int integer(const ConfigMap& map, std::string_view key) {
    return configInteger(valueText(map, key));
}

bool flag(const ConfigMap& map, std::string_view key) {
    return integer(map, key) != 0;
}

}  // namespace

// A value that would turn the view by NaN or infinite angles takes the shipped one, and a
// negative one (the view moving against the mouse) is read as no turning at all.
float usableMouseSensitivity(float value) {
    if (!std::isfinite(value)) {
        return configFloat(valueText(ConfigMap{}, "mouseSensitivity"));
    }
    return std::clamp(value, 0.0f, kMostMouseSensitivity);
}

Settings computeSettings(const ConfigMap& map) {
    Settings s;
    s.screenHeight = static_cast<float>(integer(map, "screenHeight"));
    s.screenWidth = static_cast<float>(integer(map, "screenWidth"));
    s.halfScreenWidth = s.screenWidth * 0.5f;
    s.halfScreenHeight = s.screenHeight * 0.5f;
    s.fullscreen = flag(map, "fullscreen");
    s.shadowMapSize = integer(map, "shadowMapSize");
    s.numEnemies = integer(map, "numEnemies");
    s.killsToWin = integer(map, "killsToWin");
    s.lives = integer(map, "lives");
    s.drawParticles = flag(map, "drawParticles");
    s.particleCount = integer(map, "particleCount");
    s.particleTTL = integer(map, "particleTTL");
    s.useCelShade = integer(map, "useCelShade");
    s.drawContours = flag(map, "drawContours");
    s.marbleDoomMode = flag(map, "marbleDoomMode");
    s.godMode = flag(map, "godMode");
    s.showShadowMap = flag(map, "showShadowMap");
    s.surfaceTexturePath =
        flag(map, "complexTexture") ? "Texture/wooden-crate.jpg" : "Texture/noise.png";
    s.showHud = flag(map, "showHud");
    s.showFps = flag(map, "showFps");
    s.mouseSensitivity = usableMouseSensitivity(configFloat(valueText(map, "mouseSensitivity")));
    s.invertMouseY = flag(map, "invertMouseY");
    s.vsync = flag(map, "vsync");
    return s;
}

// Initialised in this file after kDefaults, so the shipped values are in place before any
// other code runs.
Settings settings = computeSettings(ConfigMap{});

void loadSettings(const std::string& path) {
    readConfigFile(path, configMap);
    settings = computeSettings(configMap);
    limitGameSettings(settings, std::cerr);
}

int wholePixels(float size) {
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
    return options;
}
