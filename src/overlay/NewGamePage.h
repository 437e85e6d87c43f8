#pragma once

#include <string>
#include <vector>

#include "config/OptionValues.h"

// One arena as the New game page offers it.
struct NewGameArena {
    std::string title;
    std::string description;
    // The player's best on it with the chosen setup: "Best 1:10.2", or "Not won yet".
    std::string best;
    // The GL name of its map (a texture), 0 for none.
    unsigned thumbnail = 0;
};

// What the player has chosen on the page so far; the game keeps it between frames.
struct NewGameChoice {
    int arena = 0;
    // Further choices of a new game (a mode) go here, each with its part of the page.
};

enum class NewGameAction { None, Start, Back };

// The pause menu's New game page as one ImGui window in the middle of the screen, the arenas
// in a row of maps to click, the chosen one's title, description and best, then the presets,
// which set their values in `options` as the options screen's do. Call between ImGui's
// NewFrame and Render.
NewGameAction drawNewGamePage(const std::vector<NewGameArena>& arenas, NewGameChoice& choice,
                              OptionValues& options, float fontScale);
