#pragma once

#include <optional>

// Where a game of the Waves mode stands; the Classic mode leaves it as it is.
struct WaveProgress {
    // The wave under way, or announced in the calm before it; 0 before the first.
    int wave = 0;
    // Between waves: the banner shows, no enemy comes.
    bool calm = false;
    // Game seconds when the calm or the wave's spawning began.
    double phaseStart = 0.0;
    // Enemies of this wave spawned so far.
    int spawned = 0;
    // Game seconds when someone last hit someone in this wave (or it began).
    double lastClash = 0.0;
    int score = 0;
    // Kills in a quick row raise it (Score.h); it shows only while the row may go on.
    int multiplier = 1;
    double lastKillTime = 0.0;
    int kills = 0;
    // Lives gained from pickups, on top of the lives the game began with.
    int livesGained = 0;
};

// Where the game stands. The rules (game/Rules.h) change it; the controls set playStarted.
// Only ever set, never cleared, while a game runs; resetGame zeroes it for the next one.
struct GameState {
    bool playStarted = false;
    bool won = false;
    bool gameOver = false;
    int killCount = 0;
    // Can fall below zero after the win: celebratory enemies are removed without having
    // been counted in.
    int enemyCount = 0;
    // Seconds on the window system's clock when the game was last decided: the win or the
    // game over, whichever came later.
    double endTime = 0.0;
    // The first of the win and the game over, as the display and the records keep it: whether
    // it was the win, the kills then and the frame's time. A replay catching up runs several
    // frames before the display looks again, so it cannot take them at the end of its turn.
    bool decided = false;
    bool decidedWon = false;
    int decidedKills = 0;
    double decidedAt = 0.0;
    // The kills when the win's sweep began: every enemy it removes counts as a kill too, but
    // the win was decided by these, and the display and the records keep them.
    std::optional<int> killsAtTarget;
    // Hostile hits that took a life without ending the game, and the last one's end too.
    int livesLost = 0;
    // Game seconds until which hostile shots do nothing to the player.
    double invulnerableUntil = 0.0;
    // Whether the blinking player is in the dark half of a blink this frame; read by the
    // drawing only.
    bool playerBlinkedOut = false;
    // The celebration's clock: its next enemy comes 0.4 s after the last of the win, the game
    // over and the previous celebratory spawn.
    double celebrationClock = 0.0;
    WaveProgress waves;
};

extern GameState gameState;

// Back to the zeroed state of program start.
void resetGameState();
