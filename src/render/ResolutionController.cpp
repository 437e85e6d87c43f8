#include "render/ResolutionController.h"

#include <algorithm>
#include <cmath>

namespace {

// The typical frame's time aimed at when rising, as a share of the target's; between it and
// the target nothing changes.
constexpr double kAim = 0.9;
// A smoothed time this much over the target drops the scale; frames this much over it count
// as a sudden spike. The few per cent over keep the smoothed time's own noise from dropping
// the scale where it was right; the cost, steadier, drops it at any overshoot.
constexpr double kOver = 1.03;
constexpr double kSpike = 1.25;
// Weight of the newest frame in the smoothed time.
constexpr double kSmoothing = 0.1;
// A gentle drop takes at least the first factor off the scale and at most the second; a rise
// adds at most the last. A rise of 1% raises the cost at most 2%, well inside the band.
constexpr double kGentleDrop = 0.97;
constexpr double kGentlestDrop = 0.9;
constexpr double kRise = 1.01;
// Where the cost has room for a scale this much larger, the scale rises by the larger step:
// back within a few seconds from a drop that a passing burst caused.
constexpr double kFar = 1.15;
constexpr double kFarRise = 1.03;
// After a drop the scale holds this many frames before rising again, and a gentle step of
// either kind waits for the smoothed time to take in the frames drawn since the last step.
constexpr int kRiseHoldFrames = 60;
constexpr int kStepFrames = 8;
// A gentle drop answers a load that changed a little, lately: the cost keeps this many of the
// old scale's frames, half a second's, which were drawn under much the same load.
constexpr std::size_t kKeptFrames = 30;
// Below the scale where all the pixels still left to take would save less than this share
// of the frame, the scene is not made smaller.
constexpr double kWorthSaving = 0.04;
// A slope learnt this many frames ago is checked by drawing a step larger or smaller: long
// enough that a steady scene seldom sees it, and the step is wide enough in pixels for a
// slope (a drop without a slope takes the same step).
constexpr int kProbeAge = 1800;
constexpr double kProbeStep = 1.12;
constexpr int kProbeFrames = 12;
// The spread is read from this share of the frames that stray furthest, once this many
// frames have been seen, and never taken beyond a factor of two: beyond that the machine is
// too busy for any scale to help.
constexpr double kSlowShare = 0.02;
constexpr std::size_t kSpreadAfterFrames = 240;
constexpr double kLargestSpread = 2.0;

template <std::size_t n>
double medianOf(std::array<double, n> times) {
    std::nth_element(times.begin(), times.begin() + n / 2, times.end());
    return times[n / 2];
}

double shareOf(float scale) {
    return static_cast<double>(scale) * static_cast<double>(scale);
}

// `cost` grown or shrunk alike in both parts so that a frame at `share` costs `seconds`: what
// a change of load no second scale has measured yet is taken to be. Without a cost yet, all
// of it is the pixels'.
FrameCost through(const FrameCost& cost, double share, double seconds) {
    const double predicted = cost.at(share);
    if (!(predicted > 0.0)) {
        return {0.0, seconds / share};
    }
    const double factor = seconds / predicted;
    return {cost.fixed * factor, cost.perPixel * factor};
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
    const double typical = takeIn(seconds);
    // A new scale's frames make up the median before another drop at once.
    if (framesAtScale >= static_cast<int>(recent.size()) && typical > targetTime() * kSpike &&
        dropAtOnce(typical)) {
        return current;
    }
    if (stepHold == 0 && overTarget()) {
        dropGently();
    } else if (stepHold == 0 && riseHold == 0) {
        riseOrProbe();
    }
    return current;
}

// Every decision reads the median of the last five frames, in which two frames far off their
// neighbours (a page fault, another program's burst) leave no trace; returns it.
double ResolutionController::takeIn(double seconds) {
    if (framesSeen == 0) {
        recent.fill(seconds);
    }
    recent[static_cast<std::size_t>(framesSeen) % recent.size()] = seconds;
    ++framesSeen;
    ++framesAtScale;
    const double typical = medianOf(recent);
    // Across a step the median mixes two scales' costs, which is no stray.
    if (framesAtScale >= static_cast<int>(recent.size())) {
        measureSpread(seconds / typical);
    }
    model.add(current, seconds);
    smoothed = framesSeen == 1 ? typical : smoothed + kSmoothing * (typical - smoothed);
    riseHold = std::max(riseHold - 1, 0);
    stepHold = std::max(stepHold - 1, 0);
    return typical;
}

// The slow frames' distance from the typical one becomes the room left below the target.
void ResolutionController::measureSpread(double stray) {
    strays[straysSeen % kSpreadFrames] = stray;
    ++straysSeen;
    const std::size_t seen = std::min(straysSeen, kSpreadFrames);
    if (seen < kSpreadAfterFrames) {
        return;
    }
    std::copy_n(strays.begin(), seen, sorting.begin());
    const auto rank = static_cast<std::size_t>(static_cast<double>(seen) * (1.0 - kSlowShare));
    std::nth_element(sorting.begin(), sorting.begin() + static_cast<long>(rank),
                     sorting.begin() + static_cast<long>(seen));
    slowSpread = std::clamp(sorting[rank], 1.0, kLargestSpread);
}

// The smoothed time clearly over the target, or the cost, whose typical times take in many more
// frames, over it at all.
bool ResolutionController::overTarget() const {
    return smoothed > targetTime() * kOver ||
           (model.known() && model.cost().at(shareOf(current)) > targetTime());
}

float ResolutionController::largestWithin(const FrameCost& cost, double share) const {
    const double room = share * targetTime() - cost.fixed;
    if (!(cost.perPixel > 0.0)) {
        return room >= 0.0 ? highest : lowest;
    }
    if (room <= 0.0) {
        return lowest;
    }
    return std::clamp(static_cast<float>(std::sqrt(room / cost.perPixel)), lowest, highest);
}

// Where the pixels between this scale and the lowest make up kWorthSaving of the frame.
float ResolutionController::lowestWorthDrawing(const FrameCost& cost) const {
    if (!(cost.perPixel > 0.0)) {
        return highest;
    }
    const double share = (kWorthSaving * cost.fixed + cost.perPixel * shareOf(lowest)) /
                         (cost.perPixel * (1.0 - kWorthSaving));
    return std::clamp(static_cast<float>(std::sqrt(share)), lowest, highest);
}

// The smoothed time starts again from what the new scale is expected to give, so the frames
// drawn before the step do not drive a second one. A drop answers a load that changed, so the
// cost forgets all but the last `keep` frames of the old scale: its slope then comes from
// frames drawn moments apart, not from a lighter load's frames at larger scales.
bool ResolutionController::dropTo(float wanted, const FrameCost& cost, std::size_t keep) {
    const float next = std::max(wanted, lowestWorthDrawing(cost));
    if (next >= current) {
        return false;
    }
    model.keepLast(keep);
    current = next;
    framesAtScale = 0;
    smoothed = cost.at(shareOf(next));
    recent.fill(smoothed);
    riseHold = kRiseHoldFrames;
    stepHold = kStepFrames;
    return true;
}

// The frames before the spike measured another load, and the spike's own may be a burst of
// the machine's that is over before the next frame: the cost forgets both and keeps its
// slope, which the frames at the lower scale then move. Without a slope yet, the spike's
// frames are the only second scale there is.
bool ResolutionController::dropAtOnce(double typical) {
    const FrameCost grown = through(model.cost(), shareOf(current), typical);
    return dropTo(largestWithin(grown, kAim), grown, model.hasSlope() ? 0 : recent.size());
}

// At least one step, and as far as the cost asks within a few steps: a slope learnt while
// the load was moving may ask for too much. Without a slope it is a step large enough for the
// frames on either side of it, drawn moments apart, to give one.
// Held where a smaller scene stops paying, the frames still over the target, the slope may
// be an old load's: a step down checks it.
void ResolutionController::dropGently() {
    const FrameCost seen = through(model.cost(), shareOf(current), smoothed);
    const float step = static_cast<float>(current * kGentleDrop);
    const auto most = static_cast<float>(current * kGentlestDrop);
    const float wanted = model.hasSlope() ? std::clamp(largestWithin(seen, kAim), most, step)
                                          : static_cast<float>(current / kProbeStep);
    if (dropTo(wanted, seen, kKeptFrames)) {
        return;
    }
    if (model.age() > kProbeAge && current > lowest) {
        model.keepLast(kKeptFrames);
        current = std::max(static_cast<float>(current / kProbeStep), lowest);
        framesAtScale = 0;
        smoothed = seen.at(shareOf(current));
        stepHold = kProbeFrames;
        riseHold = kProbeFrames;
    }
}

void ResolutionController::riseOrProbe() {
    if (!model.known() || current >= highest) {
        return;
    }
    const FrameCost& cost = model.cost();
    const float wanted = largestWithin(cost, kAim);
    // A whole step or none: the fit's noise moves the wanted scale by a fraction of one.
    if (wanted >= static_cast<float>(current * kRise)) {
        const double step = wanted >= static_cast<float>(current * kFar) ? kFarRise : kRise;
        stepUpTo(static_cast<float>(current * step), kStepFrames);
    } else if (model.age() > kProbeAge) {
        stepUpTo(std::max(largestWithin(cost, 1.0), static_cast<float>(current * kProbeStep)),
                 kProbeFrames);
    }
}

void ResolutionController::stepUpTo(float next, int hold) {
    next = std::min(next, highest);
    if (next <= current) {
        return;
    }
    const FrameCost& cost = model.cost();
    smoothed *= cost.at(shareOf(next)) / cost.at(shareOf(current));
    current = next;
    framesAtScale = 0;
    stepHold = hold;
}
