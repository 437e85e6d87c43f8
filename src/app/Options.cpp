/*
 * Carries the options screen's values between the live settings and the configuration file.
 * optionValues takes a copy out of the settings, limitOptions bounds it, and the two apply
 * functions write it back, at once or at a new game. Saving takes another path:
 * changedConfigValues compares two such copies and yields text for the differences alone. The
 * fields are copied one by one, so a new option has to be added to each of these steps by hand.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "config/SettingLimits.h"

namespace {

// An exact match for bool, so a switch is written as 1 or 0 through this overload and not through
// the int one.
std::string valueText(bool on) {
    return on ? "1" : "0";
}

std::string valueText(int value) {
    return std::to_string(value);
}

// The shortest text that reads back as the same float.
std::string valueText(float value) {
    // A float's shortest form, such as -1.1754944e-38, fits well within 32 characters, so the
    // result's error code is not checked. to_chars writes no terminator, hence the string is built
    // up to result.ptr. 0.1f gives "0.1", where std::to_string would give "0.100000".
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Both values share the one T, which also picks the valueText overload. The comparison is exact,
// even for floats.
template <typename T>
void addIfChanged(std::vector<ConfigValue>& values, const char* key, T wanted, T inFile) {
    if (wanted != inFile) {
        values.push_back({key, valueText(wanted)});
    }
}

}  // namespace

OptionValues optionValues(const Settings& from) {
    OptionValues options;
    options.mouseSensitivity = from.mouseSensitivity;
    options.invertMouseY = from.invertMouseY;
    options.useCelShade = from.useCelShade;
    options.drawContours = from.drawContours;
    options.drawParticles = from.drawParticles;
    options.particleCount = from.particleCount;
    options.shadowMapSize = from.shadowMapSize;
    options.numEnemies = from.numEnemies;
    options.killsToWin = from.killsToWin;
    options.lives = from.lives;
    options.fullscreen = from.fullscreen;
    options.vsync = from.vsync;
    options.showHud = from.showHud;
    options.showFps = from.showFps;
    return options;
}

// Values already inside their ranges come out of the clamps unchanged, so calling this every frame
// is harmless.
void limitOptions(OptionValues& options) {
    options.mouseSensitivity = usableMouseSensitivity(options.mouseSensitivity);
    options.numEnemies = std::clamp(options.numEnemies, enemyRange().lowest, enemyRange().highest);
    options.particleCount = std::clamp(options.particleCount, particleCountRange().lowest,
                                       particleCountRange().highest);
    options.lives = std::clamp(options.lives, livesRange().lowest, livesRange().highest);
}

void applyImmediateOptions(const OptionValues& options, Settings& into) {
    into.mouseSensitivity = options.mouseSensitivity;
    into.invertMouseY = options.invertMouseY;
    into.useCelShade = options.useCelShade;
    into.drawContours = options.drawContours;
    into.drawParticles = options.drawParticles;
    into.particleCount = options.particleCount;
    into.shadowMapSize = options.shadowMapSize;
    into.fullscreen = options.fullscreen;
    into.vsync = options.vsync;
    into.showHud = options.showHud;
    into.showFps = options.showFps;
}

// The three fields added here are the ones awaitsRestart compares, so it answers false right after
// this call with the same options. An option moved between the two groups must move in both
// functions.
void applyAllOptions(const OptionValues& options, Settings& into) {
    applyImmediateOptions(options, into);
    into.numEnemies = options.numEnemies;
    into.killsToWin = options.killsToWin;
    into.lives = options.lives;
}

bool awaitsRestart(const OptionValues& options, const Settings& current) {
    return options.numEnemies != current.numEnemies || options.killsToWin != current.killsToWin ||
           options.lives != current.lives;
}

// With lives 3 in the file and 5 wanted, and all else equal, the result is the single entry
// "lives", "5". Equal copies give an empty list.
std::vector<ConfigValue> changedConfigValues(const OptionValues& wanted,
                                             const OptionValues& inFile) {
    std::vector<ConfigValue> values;
    addIfChanged(values, "mouseSensitivity", wanted.mouseSensitivity, inFile.mouseSensitivity);
    addIfChanged(values, "invertMouseY", wanted.invertMouseY, inFile.invertMouseY);
    addIfChanged(values, "useCelShade", wanted.useCelShade, inFile.useCelShade);
    addIfChanged(values, "drawContours", wanted.drawContours, inFile.drawContours);
    addIfChanged(values, "drawParticles", wanted.drawParticles, inFile.drawParticles);
    addIfChanged(values, "particleCount", wanted.particleCount, inFile.particleCount);
    addIfChanged(values, "shadowMapSize", wanted.shadowMapSize, inFile.shadowMapSize);
    addIfChanged(values, "numEnemies", wanted.numEnemies, inFile.numEnemies);
    addIfChanged(values, "killsToWin", wanted.killsToWin, inFile.killsToWin);
    addIfChanged(values, "lives", wanted.lives, inFile.lives);
    addIfChanged(values, "fullscreen", wanted.fullscreen, inFile.fullscreen);
    addIfChanged(values, "vsync", wanted.vsync, inFile.vsync);
    addIfChanged(values, "showHud", wanted.showHud, inFile.showHud);
    addIfChanged(values, "showFps", wanted.showFps, inFile.showFps);
    return values;
}
