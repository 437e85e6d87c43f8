#pragma once

// The flags and counters through which the frame steps tell each other where the game
// stands. Only ever set, never cleared, while the game runs.
struct GameState {
    bool playStarted = false;
    bool won = false;
    bool gameOver = false;
    int killCount = 0;
    // Can fall below zero after the win: celebratory enemies are removed without having
    // been counted in.
    int enemyCount = 0;
    // Seconds on the window system's clock: the win, the game over, later the last
    // celebratory spawn.
    double endTime = 0.0;
};

extern GameState gameState;

// Back to the zeroed state of program start; for tests.
void resetGameState();
