/*
 * Holds the shared game state, reset by assigning a default-built one.
 */
#include "game/GameState.h"

GameState gameState;

void resetGameState() {
    gameState = GameState{};
}
