#pragma once

#include <string>
#include <string_view>

#include "demo/DemoFile.h"
#include "game/ArenaCatalogue.h"

// The arena a demo replays on: the one named `name` (the demo's own unless the command line
// names another). Throws DemoError naming the demo's file and line (`path`) when there is
// no such arena, or when the demo carries an arenaHash and the arena is not the one it was
// recorded on: either would replay another game than the one recorded.
const Arena& demoArena(const Demo& demo, const std::string& path, const ArenaCatalogue& catalogue,
                       std::string_view name);
