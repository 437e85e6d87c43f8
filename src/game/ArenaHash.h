#pragma once

#include <string>

#include "game/Arena.h"

// A short hash of what makes an arena play as it does, its file and its model's bytes: 16
// lowercase hexadecimal digits. A demo keeps the hash of the arena it was recorded on, so a
// replay on an arena changed since (a start moved by one unit) is refused instead of playing
// another game. A file that cannot be read counts as empty.
std::string arenaHash(const Arena& arena);
