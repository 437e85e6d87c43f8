#include "render/FrameCostModel.h"

#include <algorithm>

namespace {

// A scale counts once it has this many frames: the middle of three already ignores one
// frame far off its neighbours.
constexpr std::size_t kFramesPerScale = 3;
// Scales whose shares of the pixels span less than this part of the largest say too little
// about the slope: a few per cent of noise in their times would swing it widely.
constexpr double kSlopeRange = 0.15;

}  // namespace

void FrameCostModel::add(float scale, double seconds) {
    samples[next] = {scale, seconds};
    next = (next + 1) % kWindow;
    count = std::min(count + 1, kWindow);
    refit();
}

void FrameCostModel::keepLast(std::size_t frames) {
    count = std::min(count, frames);
}

void FrameCostModel::refit() {
    ++framesSinceSlope;
    const std::size_t groups = scaleTimesOf();
    if (fitLine(groups)) {
        sloped = true;
        anchored = true;
        framesSinceSlope = 0;
        return;
    }
    if (groups > 0) {
        anchor(groups);
    }
}

// The mean of the middle half of the sorted frames from `first` to `end`: as blind as the
// median to the slowest and fastest quarter, and unlike it not thrown from one mode to the
// other when the frames fall into two (a beat of slow and fast frames).
double FrameCostModel::middleMean(std::size_t first, std::size_t end) const {
    const std::size_t trim = (end - first + 1) / 4;
    double sum = 0.0;
    for (std::size_t i = first + trim; i < end - trim; ++i) {
        sum += sorted[i].seconds;
    }
    return sum / static_cast<double>(end - first - 2 * trim);
}

// The typical time of each scale in the window that has enough frames, in `scaleTimes`;
// returns how many there are.
std::size_t FrameCostModel::scaleTimesOf() {
    for (std::size_t i = 0; i < count; ++i) {
        sorted[i] = samples[(next + kWindow - count + i) % kWindow];
    }
    std::sort(sorted.begin(), sorted.begin() + static_cast<long>(count),
              [](const Sample& a, const Sample& b) {
                  return a.scale < b.scale || (a.scale == b.scale && a.seconds < b.seconds);
              });
    std::size_t groups = 0;
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first;
        while (end < count && sorted[end].scale == sorted[first].scale) {
            ++end;
        }
        const std::size_t n = end - first;
        if (n >= kFramesPerScale) {
            const double scale = sorted[first].scale;
            scaleTimes[groups++] = {scale * scale, middleMean(first, end), static_cast<double>(n)};
        }
        first = end;
    }
    return groups;
}

// The scales' shares and typical times, averaged with each scale weighted by its frames.
FrameCostModel::Means FrameCostModel::meansOf(std::size_t groups) const {
    Means means;
    double frames = 0.0;
    for (std::size_t i = 0; i < groups; ++i) {
        frames += scaleTimes[i].frames;
        means.share += scaleTimes[i].frames * scaleTimes[i].share;
        means.seconds += scaleTimes[i].frames * scaleTimes[i].seconds;
    }
    means.share /= frames;
    means.seconds /= frames;
    return means;
}

// Least squares through the scales' typical times, each weighted by its frames. A line whose
// fixed part would be negative goes through the origin instead: no frame costs less than
// nothing.
bool FrameCostModel::fitLine(std::size_t groups) {
    if (groups < 2 || scaleTimes[groups - 1].share - scaleTimes[0].share <
                          kSlopeRange * scaleTimes[groups - 1].share) {
        return false;
    }
    const Means means = meansOf(groups);
    double covariance = 0.0;
    double variance = 0.0;
    double product = 0.0;
    double square = 0.0;
    for (std::size_t i = 0; i < groups; ++i) {
        const ScaleTime& at = scaleTimes[i];
        const double dx = at.share - means.share;
        covariance += at.frames * dx * (at.seconds - means.seconds);
        variance += at.frames * dx * dx;
        product += at.frames * at.share * at.seconds;
        square += at.frames * at.share * at.share;
    }
    // Frames never get cheaper with more pixels: a line falling with them says the load
    // changed while the scales were drawn (more enemies as the scale went down), not what a
    // pixel costs.
    if (!(covariance > 0.0)) {
        return false;
    }
    fitted.perPixel = covariance / variance;
    fitted.fixed = means.seconds - fitted.perPixel * means.share;
    if (fitted.fixed < 0.0) {
        fitted = {0.0, product / square};
    }
    return true;
}

// Without scales far enough apart for a slope, the line keeps the slope it has and passes
// through the scales' typical times on the whole, so every frame in the window steadies it.
// Before any slope is known, the whole cost is taken to be the pixels'.
void FrameCostModel::anchor(std::size_t groups) {
    anchored = true;
    const Means means = meansOf(groups);
    if (sloped) {
        fitted.fixed = means.seconds - fitted.perPixel * means.share;
        if (fitted.fixed >= 0.0) {
            return;
        }
    }
    fitted = {0.0, means.seconds / means.share};
}
