// What sound adds to the game, side by side in one run: the committed demo's frames through
// the frame update alone and with the game's sound answering every frame (listener, events,
// the per-frame check), and the memory of a long celebration's sound. The sound goes to
// OpenAL Soft's null output, which mixes as a sound card would but plays nothing (set
// ALSOFT_DRIVERS to hear it elsewhere). Run from the source root, where the demo and the
// assets are.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/GameAudio.h"
#include "config/Settings.h"
#include "demo/DemoFile.h"
#include "demo/DemoPlayer.h"
#include "demo/DemoReplay.h"
#include "game/GameEvents.h"
#include "game/ModelInstance.h"
#include "play/Game.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"
#include "support/MeadowDemo.h"

namespace {

void useNullOutput() {
    setenv("ALSOFT_DRIVERS", "null", 0);
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// The whole demo per iteration; the counter is the time of one frame. Argument: 1 with sound.
void BM_DemoFrames(benchmark::State& state) {
    useNullOutput();
    const bool withSound = state.range(0) != 0;
    const Demo demo = readDemo(kMeadowDemoPath);
    for (auto _ : state) {
        state.PauseTiming();
        settings = replaySettings(configMap, demo.header.settings);
        startGame(sceneAssetsWithoutGpu());
        std::optional<GameAudio> audio;
        if (withSound) {
            audio.emplace(GameAudio::Device::open);
        }
        DemoPlayer player(demo.frames);
        state.ResumeTiming();
        while (!player.finished()) {
            const double now = player.nextTime();
            player.updateFrame();
            if (audio) {
                audio->hear(gameEvents.all(), now);
                audio->followCamera(eyePosition(), lookAtPoint());
                audio->update();
            }
        }
        state.PauseTiming();
        audio.reset();
        endGame();
        state.ResumeTiming();
    }
    // Seconds per frame, of the wall clock: the mixer's own thread competes for the cores.
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(demo.frames.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DemoFrames)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Opening the device and decoding every effect, what start-up waits for (the music decodes
// beside it).
void BM_SoundStartUp(benchmark::State& state) {
    useNullOutput();
    for (auto _ : state) {
        std::optional<GameAudio> audio;
        audio.emplace(GameAudio::Device::open);
        state.PauseTiming();
        audio.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SoundStartUp)->Iterations(10)->Unit(benchmark::kMillisecond);

// A celebration in real time, 60 frames a second, for the argument's seconds: the win with
// every enemy bursting, then one spawn-and-burst every 0.4 s among enemy volleys. The
// counters are the resident memory after the first ten seconds and at the end.
void BM_CelebrationMemory(benchmark::State& state) {
    useNullOutput();
    const auto seconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GameAudio audio(GameAudio::Device::open);
        audio.setVolumes(1.0f, 1.0f, 1.0f);
        audio.followCamera(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
        std::vector<GameEvent> events;
        const auto start = std::chrono::steady_clock::now();
        long settled = 0;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            events.clear();
            const glm::vec3 near(frame % 2 == 0 ? -3.0f : 3.0f, 0.0f, -2.0f);
            if (frame == 0) {
                events.push_back({GameEventKind::Won, Role::Other, glm::vec3(0.0f)});
                events.insert(events.end(), 10, {GameEventKind::Burst, Role::Enemy, near});
            }
            if (frame % 24 == 0) {
                events.push_back({GameEventKind::Burst, Role::Enemy, near});
            }
            if (frame % 6 == 0) {
                events.push_back({GameEventKind::Shot, Role::Enemy, near * 5.0f});
                events.push_back({GameEventKind::Burst, Role::Bullet, near * 2.0f});
            }
            const double now = frame / 60.0;
            audio.hear(events, now);
            audio.update();
            if (frame == 600) {
                settled = residentKilobytes();
            }
            std::this_thread::sleep_until(start + std::chrono::duration<double>(now + 1.0 / 60.0));
        }
        state.counters["rss_kB_at_10s"] = static_cast<double>(settled);
        state.counters["rss_kB_at_end"] = static_cast<double>(residentKilobytes());
        state.counters["sources"] = static_cast<double>(audio.sourceCount());
    }
}
BENCHMARK(BM_CelebrationMemory)->Arg(120)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
