#pragma once

#include <string>
#include <vector>

#include "SimGame.h"

// The games of one arena, mode and profile.
struct BenchCell {
    std::string arena;
    GameMode mode = GameMode::Waves;
    const PlayerProfile* profile = nullptr;
    std::vector<GameResult> games;
};

struct BenchPlan {
    std::vector<std::string> arenas;
    int games = 200;
    // Processes playing at once, one cell each.
    int jobs = 2;
    // Seeds run from here, one per game, the same in every cell.
    unsigned firstSeed = 1;
};

// Every arena x mode x profile of the plan, `plan.games` each, in child processes.
std::vector<BenchCell> runBench(const BenchPlan& plan);

// The games of one cell, in this process; for a child of runBench and for one-off runs.
std::vector<GameResult> playCell(const std::string& arena, GameMode mode,
                                 const PlayerProfile& profile, int games, unsigned firstSeed);
