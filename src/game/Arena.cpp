/*
 * Defines the arena in play, which starts as the meadow.
 */
#include "game/Arena.h"

Arena arena;
