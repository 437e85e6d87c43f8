/*
 * Turns kills into score; a lapsed row stays stored until the next kill, so shownMultiplier checks
 * the time itself.
 */
#include "game/Score.h"

#include <algorithm>

#include "game/GameState.h"

int killPoints(EnemyKindId kind, int wave) {
    // Multiplied before halving: wave 2 gives 3/2 of the points.
    return enemyKind(kind).points * (std::max(wave, 1) + 1) / 2;
}

void scoreKill(WaveProgress& progress, EnemyKindId kind, double time) {
    // Kills at 10, 12 and 14.5 s get multipliers 1, 2 and 1.
    const bool inRow = progress.kills > 0 && time - progress.lastKillTime <= kChainSeconds;
    progress.multiplier = inRow ? std::min(progress.multiplier + 1, kMostMultiplier) : 1;
    progress.lastKillTime = time;
    ++progress.kills;
    progress.score += killPoints(kind, progress.wave) * progress.multiplier;
}

int shownMultiplier(const WaveProgress& progress, double time) {
    if (progress.kills == 0 || time - progress.lastKillTime > kChainSeconds) {
        return 1;
    }
    return progress.multiplier;
}
