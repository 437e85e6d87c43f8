// The simulation half of one frame on the real level: contact dispatch, the scene update
// pass and the particle update, as the frame update runs them once play has started.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "config/Settings.h"
#include "demo/DemoReplay.h"
#include "game/CollisionWorld.h"
#include "game/EnemySpawner.h"
#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Player.h"
#include "game/Rules.h"
#include "game/SceneUpdate.h"
#include "particles/ParticleSystem.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "support/ProcessState.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Long enough after the start that the enemies' first actions are due.
constexpr float kStartTime = 5.0f;
// A second of play before measuring: every enemy has left the player's start placement,
// which its box keeps until its first update, and has landed on the level.
constexpr int kWarmUpFrames = 60;

// The game as start-up builds it (level, cow, player) plus the enemies and particles under
// test. Each benchmark run starts from a fresh one, so earlier runs' bullets and falls do not
// leak in.
class Scene {
public:
    // `burstsOn` false keeps the particle count at `particles` for the whole run: removals
    // emit nothing then. Particles never expire either way.
    Scene(int enemies, int particles, bool burstsOn) {
        resetProcessState();
        // A hit must not end the game, or the enemies would stop shooting and the top-up
        // would stop replacing the fallen: the scene has to stay what it is measured as.
        settings.godMode = true;
        settings.numEnemies = enemies;
        settings.killsToWin = INT_MAX;
        settings.particleTTL = INT_MAX;
        if (!burstsOn) {
            settings.particleCount = 0;
        }
        startGame(sceneAssetsWithoutGpu());
        gameState.playStarted = true;
        spawnEnemies(kStartTime, gameRules());
        // Emitted in bursts of the enemy size from the player, as a lost game would.
        for (int emitted = 0; emitted < particles; emitted += kBurst) {
            particleSystem.emitBurst(player->burstSource(), std::min(kBurst, particles - emitted),
                                     40);
        }
    }

    ~Scene() {
        endGame();
        resetProcessState();
    }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void frame() {
        time += kFrameTime;
        dispatchContacts();
        updateScene(time, kFrameTime, gameRules());
        particleSystem.update(kFrameTime, settings.particleTTL);
        // Kills by stray enemy bullets are topped up, as in play.
        spawnEnemies(time, gameRules());
    }

private:
    static constexpr int kBurst = 50;
    float time = kStartTime;
};

void warmUp(Scene& scene) {
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        scene.frame();
    }
}

// The frame in which the enemies appear and take their first step. Until that step every
// new enemy's box still stands at the player's start, so n enemies pile up there in
// n * (n - 1) / 2 overlapping pairs for the contact dispatch.
void firstFrameWithEnemies(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Scene scene(static_cast<int>(state.range(0)), 0, true);
            state.ResumeTiming();
            scene.frame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(firstFrameWithEnemies)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void frameWithEnemies(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 0, true);
    warmUp(scene);
    for (auto _ : state) {
        scene.frame();
    }
    state.counters["objects"] = static_cast<double>(instanceList.size());
}
BENCHMARK(frameWithEnemies)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void frameWithParticles(benchmark::State& state) {
    // The shipped number of enemies around the particles.
    Scene scene(10, static_cast<int>(state.range(0)), false);
    warmUp(scene);
    for (auto _ : state) {
        scene.frame();
    }
    state.counters["particles"] = static_cast<double>(particleSystem.size());
}
BENCHMARK(frameWithParticles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
