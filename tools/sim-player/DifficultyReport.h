#pragma once

#include <string>
#include <vector>

#include "Bench.h"

// Shares of a cell's games, from 0 to 1.
double shareAliveAt(const std::vector<GameResult>& games, double seconds);
double shareReachingWave(const std::vector<GameResult>& games, int wave);
double shareWon(const std::vector<GameResult>& games);
// The games in which one wave lasted longer than this many seconds.
double shareWithWaveOver(const std::vector<GameResult>& games, double seconds);
double medianSeconds(const std::vector<GameResult>& games);

// The page docs/difficulty.md: the profiles, a table per cell, the aims and whether they hold,
// and the picture (named `pictureName`, beside the page).
std::string difficultyPage(const std::vector<BenchCell>& cells, int games,
                           const std::string& pictureName);

// The survival curves: for each arena a column, the Classic mode against time, the Waves mode
// against time and against wave; a line per profile.
std::string survivalPicture(const std::vector<BenchCell>& cells);
