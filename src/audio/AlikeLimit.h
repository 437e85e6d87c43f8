#pragma once

#include <array>
#include <limits>

#include "audio/SoundId.h"

// Keeps many identical sounds in one instant (an enemy volley, the celebration's spawn and
// burst) from piling up into a roar that clips: a sound starts only when its previous start
// lies at least kAlikeGap seconds back and fewer than kMostAlike of it are still playing.
class AlikeLimit {
public:
    static constexpr double kAlikeGap = 0.05;
    static constexpr int kMostAlike = 3;

    // Whether `sound` may start at `now` (seconds, any clock that only moves on) while
    // `playing` copies of it sound; records the start when it may.
    bool admit(SoundId sound, double now, int playing);
    // Forgets every start: a new game hears its first sounds whatever came before.
    void reset();

private:
    std::array<double, kSoundCount> lastStart = unheard();

    static std::array<double, kSoundCount> unheard() {
        std::array<double, kSoundCount> starts{};
        starts.fill(-std::numeric_limits<double>::infinity());
        return starts;
    }
};
