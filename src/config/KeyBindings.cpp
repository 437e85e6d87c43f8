/*
 * Ties controls to the settings strings that hold their key names, and works out which key each
 * one answers to and what else shares it. The control table is the base: the setting rows are
 * looked up from it in the same order, and the index given to conflictsOf counts into it. Keys are
 * compared after chosenKey has resolved them, so an unknown name clashes just as the shipped key
 * would.
 */
#include "config/KeyBindings.h"

#include <array>

namespace {

const BoundControl kControls[] = {
    {"Forward", &Settings::keyForward, {"W", GLFW_KEY_W}},
    {"Backward", &Settings::keyBackward, {"S", GLFW_KEY_S}},
    {"Left", &Settings::keyLeft, {"A", GLFW_KEY_A}},
    {"Right", &Settings::keyRight, {"D", GLFW_KEY_D}},
    {"Jump", &Settings::keyJump, {"Space", GLFW_KEY_SPACE}},
    {"Fire", &Settings::keyFire, {"MouseLeft", GLFW_MOUSE_BUTTON_LEFT, true}},
    {"Pause", &Settings::keyPause, {"P", GLFW_KEY_P}},
    {"Restart", &Settings::keyRestart, {"R", GLFW_KEY_R}},
};

// Keys with a fixed meaning of their own, which a control bound to them shares.
struct FixedUse {
    std::string_view key;
    std::string_view use;
};
constexpr FixedUse kFixedUses[] = {
    {"M", "mute"},          {"N", "New game"},  {"F11", "fullscreen"}, {"Enter", "menus"},
    {"Backspace", "menus"}, {"Tab", "menus"},   {"Up", "menus"},       {"Down", "menus"},
    {"Left", "menus"},      {"Right", "menus"},
};

}  // namespace

std::span<const BoundControl> boundControls() {
    return kControls;
}

std::span<const SettingRow* const> bindingRows() {
    // Built on the first call and kept for the life of the program, so the returned span stays
    // valid.
    static const auto rows = [] {
        std::array<const SettingRow*, std::size(kControls)> list{};
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i] = &settingRow(kControls[i].field);
        }
        return list;
    }();
    return rows;
}

KeyName chosenKey(const Settings& values, const BoundControl& control) {
    return findKeyName(values.*control.field).value_or(control.played);
}

std::vector<std::string> conflictsOf(const Settings& values, std::size_t index) {
    // The index is not checked here; it must be below the size of the control table.
    const std::string_view key = chosenKey(values, kControls[index]).name;
    std::vector<std::string> others;
    for (std::size_t other = 0; other < std::size(kControls); ++other) {
        // With Jump set to W and Forward left as shipped, Jump's list gets "Forward".
        if (other != index && chosenKey(values, kControls[other]).name == key) {
            others.emplace_back(kControls[other].label);
        }
    }
    for (const FixedUse& fixed : kFixedUses) {
        if (fixed.key == key) {
            others.emplace_back(fixed.use);
        }
    }
    return others;
}
