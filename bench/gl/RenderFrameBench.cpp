// Frame rendering cost on the machine's GL driver (llvmpipe under Xvfb): the game's start
// scene at 1280 x 720 with the shipped settings, without particles and with 10,000 of them,
// and the empty-frame floor (a window that only clears and swaps) to compare a frame with.
// Run under xvfb-run -a -s "-screen 0 1280x720x24 -noreset".

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "FrameTiming.h"
#include "app/Startup.h"
#include "assets/ModelImport.h"
#include "config/Settings.h"
#include "demo/FrameStatistics.h"
#include "game/CollisionWorld.h"
#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/InstanceList.h"
#include "game/Player.h"
#include "game/Rules.h"
#include "particles/ParticleSystem.h"
#include "platform/InputSource.h"
#include "platform/Window.h"
#include "play/Controls.h"
#include "play/FrameUpdate.h"
#include "render/Camera.h"
#include "render/FrameRenderer.h"
#include "render/GpuAssets.h"
#include "render/Light.h"
#include "support/ProcessState.h"
#include "support/ScriptedInput.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 300;
// Pairs of an empty frame and a game frame.
constexpr int kRatioFrames = 120;
constexpr int kParticles = 10000;
// Where the player rests at the start.
const glm::vec3 kPlayerRest{-40.0f, 0.0f, 40.0f};

// Loaded once by the game's start-up and freed before the window system ends.
std::unique_ptr<GpuAssets> gpu;

void rest(Player& cube, const glm::vec3& position) {
    cube.position = position;
    cube.transform = glm::translate(glm::mat4(1.0f), position);
}

// The game's own start-up, then the scene as it stands once play has settled: the player at
// rest on the floor, the camera where mouse look puts it, and the ten enemies of the shipped
// settings standing where they spawned.
void buildStartScene() {
    resetProcessState();
    window = initWindow(kWidth, kHeight);
    gpu = startUp();
    if (gpu == nullptr) {
        std::fprintf(stderr, "shadow framebuffer incomplete\n");
        std::exit(1);
    }
    rest(*player, kPlayerRest);
    spawnEnemies(0.0f, gameRules());
    for (ModelInstance* object : instanceList) {
        if (auto* enemy = dynamic_cast<Enemy*>(object)) {
            rest(*enemy, {enemy->position.x, 0.0f, enemy->position.z});
        }
    }
    // The first frame's mouse look, with the cursor at rest in the centre.
    ScriptedInput centred;
    input = &centred;
    handleMouseLook();
    input = nullptr;
    followPlayer();
}

// Bursts from every cube until there are `count` particles, flown apart for a third of a
// second: well inside their travel limit, spread over the view like a fight's debris.
void fillParticles(int count) {
    particleSystem.clear();
    while (static_cast<int>(particleSystem.size()) < count) {
        for (const ModelInstance* object : instanceList) {
            if (object->asset != player->asset ||
                static_cast<int>(particleSystem.size()) >= count) {
                continue;
            }
            particleSystem.emitBurst(object->burstSource(), 50, 30);
        }
    }
    particleSystem.update(0.3f, settings.particleTTL);
}

// The game frame alone, or with the buffer swap.
void measureFrames(benchmark::State& state, int particles, bool swap) {
    fillParticles(particles);
    timeFrames(state, kFrames, [swap] {
        renderFrame(*gpu, renderOptionsOf(settings));
        if (swap) {
            glfwSwapBuffers(window);
        }
    });
    state.counters["particles"] = static_cast<double>(particleSystem.size());
    state.counters["gl_error"] = static_cast<double>(glGetError());
}

// The floor: what a frame costs that only clears the window and swaps.
void emptyFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void gameFrame() {
    renderFrame(*gpu, renderOptionsOf(settings));
}

double timedFrame(void (*render)()) {
    const auto start = std::chrono::steady_clock::now();
    render();
    glfwSwapBuffers(window);
    glFinish();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// The machine is shared and its load changes by the second, so the game frame and the floor
// alternate frame by frame; the ratio of their medians is what stays comparable between runs.
void BM_FrameToFloorRatio(benchmark::State& state) {
    fillParticles(0);
    std::vector<double> floorSeconds;
    std::vector<double> frameSeconds;
    for (auto _ : state) {
        floorSeconds.push_back(timedFrame(emptyFrame));
        frameSeconds.push_back(timedFrame(gameFrame));
        state.SetIterationTime(frameSeconds.back());
    }
    const double floorMedian = frameStatistics(floorSeconds).medianMs;
    const double frameMedian = frameStatistics(frameSeconds).medianMs;
    state.counters["floor_ms"] = floorMedian;
    state.counters["frame_ms"] = frameMedian;
    state.counters["ratio"] = frameMedian / floorMedian;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    state.counters["samples"] = samples;
    state.counters["gl_error"] = static_cast<double>(glGetError());
}

void BM_FrameDefaultSettings(benchmark::State& state) {
    measureFrames(state, 0, false);
}
void BM_FrameDefaultSettingsWithSwap(benchmark::State& state) {
    measureFrames(state, 0, true);
}
void BM_Frame10000Particles(benchmark::State& state) {
    measureFrames(state, kParticles, false);
}

BENCHMARK(BM_FrameToFloorRatio)
    ->Iterations(kRatioFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDefaultSettings)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDefaultSettingsWithSwap)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame10000Particles)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    buildStartScene();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    particleSystem.clear();
    gpu.reset();
    releaseModels();
    glfwTerminate();
    return 0;
}
