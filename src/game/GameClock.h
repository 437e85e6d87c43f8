#pragma once

// The game's own clock, read from the window system's clock. It stands still while the game
// is paused, so every time the game keeps (tumbles, the fire-rate limit, spawn intervals,
// shots in flight, the win time) excludes the pause. Until the first pause or restart it
// reads exactly the window system's clock, so the printed win time is what it always was.
class GameClock {
public:
    // Game time at the given window-system time.
    double now(double wallTime) const;

    bool isPaused() const { return paused; }
    // Both ignore a repeated call, so a second pause does not move the stop point.
    void pause(double wallTime);
    void resume(double wallTime);

    // Starts a new game: game time 0 at this moment, running.
    void restart(double wallTime);

private:
    // Window-system time at which game time was 0.
    double origin = 0.0;
    bool paused = false;
    double pausedAt = 0.0;
};
