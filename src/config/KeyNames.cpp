/*
 * Looks up keys and buttons by scanning the name table, and words their names for the screens.
 */
#include "config/KeyNames.h"

#include <algorithm>

std::optional<KeyName> findKeyName(std::string_view name) {
    // The match is exact, so "space" does not find "Space".
    const auto found = std::ranges::find(kKeyNames, name, &KeyName::name);
    return found != std::end(kKeyNames) ? std::optional<KeyName>(*found) : std::nullopt;
}

std::optional<KeyName> keyNameOf(int code, bool mouseButton) {
    const auto found = std::ranges::find_if(kKeyNames, [&](const KeyName& key) {
        // The flag must agree too: code 0 is MouseLeft as a button but nothing as a key.
        return key.code == code && key.mouseButton == mouseButton;
    });
    return found != std::end(kKeyNames) ? std::optional<KeyName>(*found) : std::nullopt;
}

std::string keyLabel(std::string_view name) {
    if (name == "MouseLeft") {
        return "Left button";
    }
    if (name == "MouseRight") {
        return "Right button";
    }
    if (name == "MouseMiddle") {
        return "Middle button";
    }
    // Keeps the Left key, shown as "Left arrow", distinct from "Left button".
    if (name == "Up" || name == "Down" || name == "Left" || name == "Right") {
        return std::string(name) + " arrow";
    }
    return std::string(name);
}
