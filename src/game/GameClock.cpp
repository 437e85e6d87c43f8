#include "game/GameClock.h"

double GameClock::now(double wallTime) const {
    return (paused ? pausedAt : wallTime) - origin;
}

void GameClock::pause(double wallTime) {
    if (!paused) {
        paused = true;
        pausedAt = wallTime;
    }
}

void GameClock::resume(double wallTime) {
    if (paused) {
        paused = false;
        // The pause is moved out of the game's time line.
        origin += wallTime - pausedAt;
    }
}

void GameClock::restart(double wallTime) {
    origin = wallTime;
    paused = false;
}
