#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/Arena.h"

// An arena file read, or every reason it cannot be played. Each fault is one line without
// its line feed: "FILE:LINE: KEY: what is wrong" (a file that cannot be read at all:
// "FILE: not read (why)").
struct ArenaReading {
    std::optional<Arena> arena;
    std::vector<std::string> faults;
};

// Reads an arena file (docs/arenas.md): "key=value" lines, "#" comment lines, the first
// occurrence of a key wins. Checks every value on its own and against the others, not yet
// against the model: see checkArenaModel. The arena's name is the file's name without
// ".arena"; its model path is taken from the file's folder.
ArenaReading readArenaFile(const std::string& path);

// readArenaFile and checkArenaModel (game/ArenaCheck.h) together, the model imported on its own:
// what an arena must pass before it is offered.
ArenaReading readAndCheckArena(const std::string& path);
