#include "render/ResolutionController.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame time aimed at, as a share of the target's; the rest is room for the frames that
// come out slower than the scale predicts.
constexpr double kAim = 0.9;
// Below this share of the aim the scale rises; between it and the target nothing changes.
constexpr double kRiseBelow = 0.8;
// Frames this much over the target count as a sudden spike.
constexpr double kSpike = 1.25;
// Weight of the newest frame in the smoothed time.
constexpr double kSmoothing = 0.1;
// The largest gentle drop and rise of one frame, as factors of the scale. A rise of 1%
// raises the cost about 2%, well inside the band.
constexpr double kGentleDrop = 0.97;
constexpr double kRise = 1.01;
// After a drop the scale holds this many frames before rising again, and a gentle step of
// either kind waits for the smoothed time to take in the frames drawn since the last step.
constexpr int kRiseHoldFrames = 60;
constexpr int kStepFrames = 8;
// The spread is read from this share of the frames that stray furthest, once this many
// frames have been seen, and never taken beyond a factor of two: beyond that the machine is
// too busy for any scale to help.
constexpr double kSlowShare = 0.02;
constexpr int kSpreadAfterFrames = 60;
constexpr double kLargestSpread = 2.0;

double medianOf(std::array<double, 3> times) {
    std::sort(times.begin(), times.end());
    return times[1];
}

}  // namespace

ResolutionController::ResolutionController(int targetFps, float lowest, float highest)
    : targetFrameTime(1.0 / std::max(targetFps, 1)),
      lowest(std::min(lowest, highest)),
      highest(highest),
      current(highest),
      // The first frames of a game compile shaders and fill caches; they say little about
      // the frames after them.
      stepHold(kStepFrames) {}

float ResolutionController::frameTook(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        return current;
    }
    if (framesSeen == 0) {
        recent.fill(seconds);
    }
    recent[static_cast<std::size_t>(framesSeen % 3)] = seconds;
    ++framesSeen;
    // Every decision reads the median of the last three frames, in which one frame far off
    // its neighbours (a page fault, another program's burst) leaves no trace.
    const double typical = medianOf(recent);
    measureSpread(seconds, typical);
    smoothed = framesSeen == 1 ? typical : smoothed + kSmoothing * (typical - smoothed);
    riseHold = std::max(riseHold - 1, 0);
    stepHold = std::max(stepHold - 1, 0);

    if (typical > targetTime() * kSpike) {
        dropTo(static_cast<float>(current * std::sqrt(aimTime() / typical)), aimTime());
    } else if (stepHold == 0 && smoothed > targetTime()) {
        dropTo(static_cast<float>(current * kGentleDrop), smoothed * kGentleDrop * kGentleDrop);
    } else if (stepHold == 0 && riseHold == 0 && smoothed < aimTime() * kRiseBelow) {
        const double wanted = std::min(std::sqrt(aimTime() / smoothed), kRise);
        const float next = std::min(static_cast<float>(current * wanted), highest);
        if (next > current) {
            const double ratio = static_cast<double>(next) / static_cast<double>(current);
            smoothed *= ratio * ratio;
            current = next;
            stepHold = kStepFrames;
        }
    }
    return current;
}

// The slow frames' distance from the typical one becomes the room left below the target.
void ResolutionController::measureSpread(double seconds, double typical) {
    strays[static_cast<std::size_t>(framesSeen - 1) % kSpreadFrames] = seconds / typical;
    const auto seen = std::min<std::size_t>(static_cast<std::size_t>(framesSeen), kSpreadFrames);
    if (seen < static_cast<std::size_t>(kSpreadAfterFrames)) {
        return;
    }
    std::copy_n(strays.begin(), seen, sorting.begin());
    const auto rank = static_cast<std::size_t>(static_cast<double>(seen) * (1.0 - kSlowShare));
    std::nth_element(sorting.begin(), sorting.begin() + static_cast<long>(rank),
                     sorting.begin() + static_cast<long>(seen));
    slowSpread = std::clamp(sorting[rank], 1.0, kLargestSpread);
}

double ResolutionController::aimTime() const {
    return kAim * targetTime();
}

// The smoothed time starts again from what the new scale is expected to give, so the frames
// drawn before the step do not drive a second one.
void ResolutionController::dropTo(float wanted, double predictedTime) {
    const float next = std::max(wanted, lowest);
    if (next < current) {
        current = next;
        smoothed = predictedTime;
        recent.fill(predictedTime);
        riseHold = kRiseHoldFrames;
        stepHold = kStepFrames;
    }
}
