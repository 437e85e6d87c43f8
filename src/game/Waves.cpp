#include "game/Waves.h"

#include <vector>

#include <glm/vec3.hpp>

#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "game/LifePickup.h"
#include "game/ModelInstance.h"
#include "game/WaveTable.h"

namespace {

void announce(WaveProgress& progress, int wave, float time) {
    progress.wave = wave;
    progress.calm = true;
    progress.phaseStart = time;
    progress.spawned = 0;
    gameEvents.record(GameEventKind::WaveAnnounced, Role::Other, glm::vec3(0.0f));
}

void beginWave(WaveProgress& progress, float time) {
    progress.calm = false;
    progress.phaseStart = time;
    gameEvents.record(GameEventKind::WaveBegun, Role::Other, glm::vec3(0.0f));
}

// Enemies come one every kSpawnSpacing seconds from the wave's start.
void spawnDue(WaveProgress& progress, const WavePlan& plan, float time) {
    const std::vector<EnemyKindId> kinds = waveKinds(plan);
    while (progress.spawned < plan.enemies &&
           time - progress.phaseStart >= progress.spawned * kSpawnSpacing) {
        Enemy* enemy = spawnEnemy(time, kinds[progress.spawned]);
        enemy->fightWith(plan.tactics, time);
        ++progress.spawned;
        ++gameState.enemyCount;
    }
}

void finishWave(WaveProgress& progress, float time) {
    if (progress.wave % kWavesPerLife == 0) {
        instanceList.make<LifePickup>(time);
    }
    announce(progress, progress.wave + 1, time);
}

}  // namespace

void runWaves(float time) {
    WaveProgress& progress = gameState.waves;
    if (gameState.gameOver) {
        return;
    }
    if (progress.wave == 0) {
        announce(progress, 1, time);
        return;
    }
    // The first calm lasts until kCalmSeconds after the first control: a player who has not
    // moved yet keeps reading the banner, and nothing comes.
    if (!gameState.playStarted) {
        progress.phaseStart = time;
        return;
    }
    if (progress.calm) {
        if (time - progress.phaseStart >= kCalmSeconds) {
            beginWave(progress, time);
        } else {
            return;
        }
    }
    const WavePlan plan = wavePlan(progress.wave);
    spawnDue(progress, plan, time);
    if (progress.spawned == plan.enemies && gameState.enemyCount <= 0) {
        finishWave(progress, time);
    }
}

bool waveBannerShown() {
    return gameState.waves.calm && gameState.waves.wave > 0;
}
