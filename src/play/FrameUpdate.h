#pragma once

#include "game/Rules.h"

// The rules' values of the current settings.
GameRules gameRules();

// Advances the game by one frame: contacts, keyboard, objects and particles once play has
// started, mouse look, light, spawning, then the win rule (game/Rules.h).
void updateFrame(double time, double dt);
