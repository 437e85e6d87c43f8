#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include "demo/FrameStatistics.h"

// One benchmark iteration is one frame: `frame` issues its GL work, and glFinish waits for
// llvmpipe's own threads so that the time covers the rasterisation too. The median and p99
// go into the counters, computed as the timedemo computes them.
template <typename Frame>
void timeFrames(benchmark::State& state, std::size_t frameCount, Frame&& frame) {
    std::vector<double> seconds;
    seconds.reserve(frameCount);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        glFinish();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds.push_back(elapsed.count());
    }
    const FrameStatistics statistics = frameStatistics(seconds);
    state.counters["median_ms"] = statistics.medianMs;
    state.counters["p99_ms"] = statistics.p99Ms;
}
