#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/KeyNames.h"
#include "config/SettingTable.h"
#include "config/Settings.h"

// A control the player can give another key or mouse button. The game reads the control as
// its shipped key (`played`) whatever key the player chose: the window's input answers for it
// from the chosen one, so the frame update and a demo's frames know controls, not keys, and a
// replay plays the same whatever the keys of the machine replaying it.
struct BoundControl {
    std::string_view label;
    std::string Settings::*field;
    KeyName played;
};

// Forward, backward, left, right, jump, fire, pause and restart, as the Controls page lists them.
std::span<const BoundControl> boundControls();

// Their rows of the setting table, which the options' Save writes with the options.
std::span<const SettingRow* const> bindingRows();

// The key or button chosen for a control; its shipped one for a name that is none.
KeyName chosenKey(const Settings& values, const BoundControl& control);

// What else the key of the control at `index` does: the other controls on it and the keys the
// game keeps for itself ("Jump", "mute"); empty for none.
std::vector<std::string> conflictsOf(const Settings& values, std::size_t index);
