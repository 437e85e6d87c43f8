// The empty-frame floor: a frame of the game's window that only clears and swaps, the least
// any frame costs on this machine's GL driver. bench/timedemo.sh sets the timedemo's frame
// times against it. Run under xvfb-run -a -s "-screen 0 1280x720x24 -noreset".

#include <chrono>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include "app/FrameStatistics.h"
#include "app/Settings.h"
#include "app/Window.h"

namespace {

constexpr int kFrames = 600;

// Swap to swap, as the timedemo measures, with glFinish so the clear's rasterisation on
// llvmpipe's own threads is inside the frame.
void BM_EmptyFrame(benchmark::State& state) {
    glfwSwapInterval(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, wholePixels(settings.screenWidth), wholePixels(settings.screenHeight));
    std::vector<double> seconds;
    seconds.reserve(kFrames);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
        glFinish();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds.push_back(elapsed.count());
    }
    const FrameStatistics frames = frameStatistics(seconds);
    state.counters["median_ms"] = frames.medianMs;
    state.counters["p99_ms"] = frames.p99Ms;
}

BENCHMARK(BM_EmptyFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
