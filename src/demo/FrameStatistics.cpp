/*
 * Turns a run's frame durations in seconds into summary figures and formats them as one report
 * line. The durations are sorted once, and the median, p99, slowest share and maximum are all read
 * from that order. The mean scale is not computed here; the line shows it only when it has been
 * set.
 */
#include "demo/FrameStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace {

constexpr double kMsPerSecond = 1000.0;

// A zero total gives 0 instead of a division by zero.
double rate(double frames, double seconds) {
    return seconds > 0.0 ? frames / seconds : 0.0;
}

}  // namespace

FrameStatistics frameStatistics(std::vector<double> frameSeconds) {
    FrameStatistics result;
    const std::size_t n = frameSeconds.size();
    if (n == 0) {
        return result;
    }
    std::sort(frameSeconds.begin(), frameSeconds.end());
    const double total = std::accumulate(frameSeconds.begin(), frameSeconds.end(), 0.0);
    result.frames = static_cast<std::int64_t>(n);
    result.meanFps = rate(static_cast<double>(n), total);
    const double median =
        n % 2 == 1 ? frameSeconds[n / 2] : (frameSeconds[n / 2 - 1] + frameSeconds[n / 2]) / 2.0;
    result.medianMs = median * kMsPerSecond;
    // Ranks count from 1, hence the - 1 below: 150 frames give ceil(148.5) = 149, index 148.
    const auto p99Rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    result.p99Ms = frameSeconds[std::max<std::size_t>(p99Rank, 1) - 1] * kMsPerSecond;
    // Rounds down, so 250 frames give 2; under 100 frames, one still counts.
    const std::size_t slowest = std::max<std::size_t>(n / 100, 1);
    const double slowTotal =
        std::accumulate(frameSeconds.end() - static_cast<long>(slowest), frameSeconds.end(), 0.0);
    // Frames over their summed time, not an average of rates: 0.02 s and 0.03 s give 2 / 0.05 = 40
    // fps.
    result.onePercentLowFps = rate(static_cast<double>(slowest), slowTotal);
    result.maxMs = frameSeconds.back() * kMsPerSecond;
    return result;
}

std::string timedemoLine(const FrameStatistics& s) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "Timedemo: frames %lld, mean %.1f fps, median %.2f ms, p99 %.2f ms, "
                  "1%% low %.1f fps, max %.2f ms",
                  static_cast<long long>(s.frames), s.meanFps, s.medianMs, s.p99Ms,
                  s.onePercentLowFps, s.maxMs);
    if (!s.meanScale) {
        return line;
    }
    char scale[40];
    std::snprintf(scale, sizeof scale, ", mean scale %.2f", *s.meanScale);
    return std::string(line) + scale;
}
