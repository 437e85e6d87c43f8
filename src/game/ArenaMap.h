#pragma once

#include <vector>

#include "game/Arena.h"

class LevelProbe;

// An arena seen from straight above, as the New game page shows it: the level in its colour,
// lighter where it stands higher, the sky where there is nothing, the spawn areas tinted in the
// enemies' pink and the start marked in the player's colour. Square, `side` pixels a side, RGB
// rows from the far edge (lowest z) down, covering the model's bounds.
struct ArenaMap {
    int side = 0;
    std::vector<unsigned char> rgb;
};

// Drawn with one line straight down through the level per pixel.
ArenaMap drawArenaMap(const Arena& arena, const LevelProbe& level, int side);
