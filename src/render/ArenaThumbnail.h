#pragma once

#include <memory>

#include "game/Arena.h"

class Texture2;

// The New game page's picture of an arena: its map (game/ArenaMap.h) drawn from its own level
// model, imported on its own for it, in a texture `side` pixels a side. None when the model
// cannot be imported, which the arena's check before it was offered rules out. Needs a current
// context.
std::unique_ptr<Texture2> makeArenaThumbnail(const Arena& arena, int side);
