// How evenly this machine runs the same work frame after frame, with no game and no GL: each
// "frame" hands two worker threads the same fixed amount of arithmetic, as a software
// renderer hands its rasteriser threads the frame's tiles, and waits for both. The work is
// sized once so a frame takes about the time asked (10 ms unless given in ms as the first
// argument). On a machine that runs it evenly, the slowest frames are barely slower than the
// typical one; the figures printed are the floor under any frame-time spread a game measures
// on the machine.
#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "demo/FrameStatistics.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 3600;
constexpr int kCalibrationFrames = 20;

std::atomic<double> sink{0.0};

// Arithmetic that no compiler can skip or shorten.
void work(long steps) {
    double x = 0.0;
    for (long i = 0; i < steps; ++i) {
        x += static_cast<double>(i) * 1e-9;
    }
    sink.store(x, std::memory_order_relaxed);
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const double frameMs = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(frameMs > 0.0)) {
        std::fprintf(stderr, "usage: frame-jitter [frame ms]\n");
        return 2;
    }
    // Each worker's share of a frame, found by timing one thread alone.
    long steps = 1000000;
    double best = 1e9;
    for (int i = 0; i < kCalibrationFrames; ++i) {
        const Clock::time_point start = Clock::now();
        work(steps);
        best = std::min(best, secondsSince(start));
    }
    steps = static_cast<long>(static_cast<double>(steps) * frameMs / 1000.0 / best);

    std::atomic<bool> done{false};
    std::barrier frameStart(3);
    std::barrier frameEnd(3);
    const auto worker = [&] {
        for (;;) {
            frameStart.arrive_and_wait();
            if (done.load()) {
                return;
            }
            work(steps);
            frameEnd.arrive_and_wait();
        }
    };
    std::thread first(worker);
    std::thread second(worker);
    std::vector<double> frameSeconds;
    frameSeconds.reserve(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        const Clock::time_point start = Clock::now();
        frameStart.arrive_and_wait();
        frameEnd.arrive_and_wait();
        frameSeconds.push_back(secondsSince(start));
    }
    done.store(true);
    frameStart.arrive_and_wait();
    first.join();
    second.join();

    const FrameStatistics s = frameStatistics(frameSeconds);
    std::printf(
        "Two threads, same work every frame: median %.2f ms, p99 %.2f ms (%.2f x the "
        "median), 1%% low %.1f fps (slowest 1%% %.2f x the median)\n",
        s.medianMs, s.p99Ms, s.p99Ms / s.medianMs, s.onePercentLowFps,
        1000.0 / s.onePercentLowFps / s.medianMs);
    return 0;
}
