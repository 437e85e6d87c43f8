#include "game/WaveTable.h"

#include <algorithm>

namespace {

// Two enemies in the first wave, about one and a quarter more each wave, at most sixteen.
constexpr int kMostEnemies = 16;
// Heavies from the third wave, one more every third wave; runners from the fifth, one more
// every second wave; each kind at most a third of the wave, so classic enemies stay the
// most.
constexpr int kFirstHeavyWave = 3;
constexpr int kFirstRunnerWave = 5;
// The first wave fires every 3.2 s on average and each wave 0.18 s more often, down to
// 1.4 s: a wave-10 enemy fires about once every 1.6 s, against about once a second for the
// Classic mode's.
constexpr float kFirstFireInterval = 3.2f;
constexpr float kFireIntervalStep = 0.18f;
constexpr float kShortestFireInterval = 1.4f;
// The first wave's heading follows the player at 45 degrees a second, 15 more each wave, up
// to 180; its aim is off by up to 24 degrees, 2 fewer each wave, down to 6 (the Classic
// enemy's 10 is reached at wave 8).
constexpr float kFirstTurnSpeed = 45.0f;
constexpr float kTurnSpeedStep = 15.0f;
constexpr float kFastestTurn = 180.0f;
constexpr int kFirstAimError = 24;
constexpr int kAimErrorStep = 2;
constexpr int kLeastAimError = 6;

}  // namespace

WavePlan wavePlan(int wave) {
    const int n = std::max(wave, 1);
    const int step = n - 1;
    WavePlan plan;
    plan.enemies = std::min(n + 1 + n / 4, kMostEnemies);
    const int thirdOfWave = plan.enemies / 3;
    plan.heavies = n >= kFirstHeavyWave ? std::min(1 + (n - kFirstHeavyWave) / 3, thirdOfWave) : 0;
    plan.runners =
        n >= kFirstRunnerWave ? std::min(2 + (n - kFirstRunnerWave) / 2, thirdOfWave) : 0;
    plan.tactics.fireInterval = std::max(
        kFirstFireInterval - kFireIntervalStep * static_cast<float>(step), kShortestFireInterval);
    plan.tactics.turnSpeed =
        std::min(kFirstTurnSpeed + kTurnSpeedStep * static_cast<float>(step), kFastestTurn);
    plan.tactics.aimError = std::max(kFirstAimError - kAimErrorStep * step, kLeastAimError);
    return plan;
}

std::vector<EnemyKindId> waveKinds(const WavePlan& plan) {
    std::vector<EnemyKindId> kinds;
    int heavies = plan.heavies;
    int runners = plan.runners;
    int classics = plan.enemies - heavies - runners;
    // Round-robin over what is left: a classic enemy first, then a runner, then a heavy.
    while (static_cast<int>(kinds.size()) < plan.enemies) {
        if (classics > 0) {
            kinds.push_back(EnemyKindId::Classic);
            --classics;
        }
        if (runners > 0) {
            kinds.push_back(EnemyKindId::Runner);
            --runners;
        }
        if (heavies > 0) {
            kinds.push_back(EnemyKindId::Heavy);
            --heavies;
        }
    }
    return kinds;
}
