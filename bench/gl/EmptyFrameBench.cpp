// The empty-frame floor: a frame of the game's window that only clears and swaps, the least
// any frame costs on this machine's GL driver. bench/timedemo.sh sets the timedemo's frame
// times against it. Run under xvfb-run -a -s "-screen 0 1280x720x24 -noreset".

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include "FrameTiming.h"
#include "config/Settings.h"
#include "platform/Window.h"

namespace {

constexpr int kFrames = 600;

// Swap to swap, as the timedemo measures, with glFinish so the clear's rasterisation on
// llvmpipe's own threads is inside the frame.
void BM_EmptyFrame(benchmark::State& state) {
    glfwSwapInterval(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, wholePixels(settings.screenWidth), wholePixels(settings.screenHeight));
    timeFrames(state, kFrames, [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
    });
}

BENCHMARK(BM_EmptyFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
