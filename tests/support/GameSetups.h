#pragma once

#include "config/Presets.h"
#include "config/Settings.h"

// The setup of the shipped settings with the four values a setup is told apart by.
inline GameSetup setupOf(int lives, int numEnemies, int killsToWin, bool godMode) {
    Settings values = computeSettings({});
    values.lives = lives;
    values.numEnemies = numEnemies;
    values.killsToWin = killsToWin;
    values.godMode = godMode;
    return GameSetup(values);
}

// Two presets, and a setup of the player's own that is none.
inline const GameSetup kClassic = setupOf(1, 10, 20, false);
inline const GameSetup kRelaxed = setupOf(3, 6, 20, false);
inline const GameSetup kOwn = setupOf(2, 10, 25, false);
