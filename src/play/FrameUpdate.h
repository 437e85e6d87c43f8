#pragma once

#include "game/Rules.h"

struct Settings;

// The rules' values of `from`; gameRules() of the current settings.
GameRules gameRulesOf(const Settings& from);
GameRules gameRules();

// Advances the game by one frame: contacts, keyboard, objects and particles once play has
// started, mouse look, light, spawning, then the win rule (game/Rules.h).
void updateFrame(double time, double dt);
