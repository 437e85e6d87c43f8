#pragma once

#include <optional>
#include <string>

#include "config/OptionValues.h"

struct Arena;
struct GpuAssets;

// Puts the level of `chosen` in place of the one played, the settings and `options` held to its
// limits. An arena whose level cannot be loaded after all leaves the game where it was: the
// reason is returned.
std::optional<std::string> switchArena(const Arena& chosen, GpuAssets& gpu, OptionValues& options);
