#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a timedemo reports about its frame times.
struct FrameStatistics {
    std::int64_t frames = 0;
    // Frames over the whole time taken.
    double meanFps = 0.0;
    double medianMs = 0.0;
    // The frame time that 99% of the frames stay within (nearest rank).
    double p99Ms = 0.0;
    // The rate of the slowest 1% of the frames (at least one frame) over their own time.
    double onePercentLowFps = 0.0;
    double maxMs = 0.0;
    // The mean share of the window per side that dynamic resolution drew the scenes at; none
    // when it was off.
    std::optional<double> meanScale;
};

// From each frame's duration in seconds; all zero without frames.
FrameStatistics frameStatistics(std::vector<double> frameSeconds);

// "Timedemo: frames N, mean F fps, median M ms, p99 P ms, 1% low L fps, max X ms", followed
// by ", mean scale S" when there is a mean scale.
std::string timedemoLine(const FrameStatistics& statistics);
