/*
 * Holds the one event list that the simulation appends to.
 */
#include "game/GameEvents.h"

GameEvents gameEvents;
