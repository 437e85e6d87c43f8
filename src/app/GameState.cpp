/*
 * Holds the one shared state, which a reset overwrites whole.
 */
#include "app/GameState.h"

GameState gameState;

void resetGameState() {
    gameState = GameState{};
}
