#pragma once

#include "game/EnemyKind.h"

struct WaveProgress;

// A kill within this many game seconds of the previous raises the multiplier by one...
inline constexpr double kChainSeconds = 2.0;
// ...up to this.
inline constexpr int kMostMultiplier = 4;

// Points for a kill of `kind` by the player in wave `wave`, before the multiplier: the
// kind's points in the first wave, half of them more with each wave after it.
int killPoints(EnemyKindId kind, int wave);

// Counts a kill by the player at `time` in the wave under way: raises or restarts the
// multiplier, then adds the kill's points times it to the score.
void scoreKill(WaveProgress& progress, EnemyKindId kind, double time);

// The multiplier as the display shows it at `time`: 1 once the row can no longer go on.
int shownMultiplier(const WaveProgress& progress, double time);
