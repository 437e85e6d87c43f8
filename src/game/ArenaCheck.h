#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/Arena.h"

struct aiMesh;

// One fault of an arena file as every message about arenas words it: "FILE:LINE: KEY: WHAT".
std::string arenaFault(std::string_view file, int line, std::string_view key,
                       std::string_view what);

// The key of the spawn area numbered `number`, from 1: "spawn1".
std::string spawnKey(int number);

// The faults of an arena against its level model as imported: a start or spawn area outside
// the model's bounds, inside a wall or under the floor, or over no ground at all. Each names
// the line of its key in the arena's file.
std::vector<std::string> checkArenaModel(const Arena& arena, const aiMesh& levelMesh);

// The faults as one message, each on its line, for a DataError.
std::string faultMessage(const std::vector<std::string>& faults);
