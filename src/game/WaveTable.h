#pragma once

#include <vector>

#include "game/Enemy.h"

// What one wave of the Waves mode brings.
struct WavePlan {
    int enemies = 0;
    int heavies = 0;
    int runners = 0;
    EnemyTactics tactics;
};

// Wave n (from 1): more enemies each wave, heavies from the third, runners from the fifth,
// firing more often, aiming closer and turning faster up to limits reached by the tenth.
WavePlan wavePlan(int wave);

// The order the wave's enemies come in: the kinds spread through it, so the first to arrive
// is not always the same kind.
std::vector<EnemyKindId> waveKinds(const WavePlan& plan);
