#include "audio/FightLevel.h"

#include <algorithm>

namespace {

// Four enemies near are the full beat.
constexpr float kEnemiesForFullBeat = 4.0f;
// A wave's start lifts the beat to this for its first seconds, before anyone is near.
constexpr float kWaveStartLift = 0.6f;
constexpr double kWaveStartSeconds = 4.0;
// Levels per second: in over about a second and a half, out over about three.
constexpr double kRiseRate = 0.7;
constexpr double kFallRate = 0.35;

}  // namespace

float FightLevel::target(const FightMoment& moment) {
    if (moment.calm) {
        return 0.0f;
    }
    const float near = static_cast<float>(moment.enemiesNear) / kEnemiesForFullBeat;
    const float lift = moment.sinceWaveBegun < kWaveStartSeconds ? kWaveStartLift : 0.0f;
    return std::clamp(std::max(near, lift), 0.0f, 1.0f);
}

float FightLevel::follow(const FightMoment& moment, double dt) {
    const float wanted = target(moment);
    const double rate = wanted > current ? kRiseRate : kFallRate;
    const auto step = static_cast<float>(rate * std::max(dt, 0.0));
    current =
        wanted > current ? std::min(current + step, wanted) : std::max(current - step, wanted);
    return current;
}
