#include "game/Waves.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/Arena.h"
#include "game/CollisionWorld.h"
#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/LevelRay.h"
#include "game/LifePickup.h"
#include "game/ModelInstance.h"
#include "game/Player.h"
#include "game/WaveTable.h"

namespace {

void announce(WaveProgress& progress, int wave, float time) {
    progress.wave = wave;
    progress.calm = true;
    progress.phaseStart = time;
    progress.spawned = 0;
    gameEvents.record(GameEventKind::WaveAnnounced, Role::Other, glm::vec3(0.0f));
}

// Enemies that come looking land about this far from the player.
constexpr float kLookingDistance = 10.0f;
// They come down from this high over the floor they land on...
constexpr float kDropHeight = 8.0f;
// ...which lies within this much of the player's height and faces up at least this much.
constexpr float kFloorReach = 3.0f;
constexpr float kFloorNormal = 0.7f;

void beginWave(WaveProgress& progress, float time) {
    progress.calm = false;
    progress.phaseStart = time;
    progress.lastClash = time;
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

// A kill, a wound or a lost life this frame: the fight is on.
void noteClashes(WaveProgress& progress, float time) {
    for (const GameEvent& event : gameEvents.all()) {
        if (event.kind == GameEventKind::Kill || event.kind == GameEventKind::Wounded ||
            event.kind == GameEventKind::LifeLost) {
            progress.lastClash = time;
        }
    }
}

// The point of the arena's spawn areas nearest `wanted`, at the areas' height: every point of
// an area is floor an enemy comes down on.
glm::vec3 nearestSpawnPoint(glm::vec2 wanted) {
    glm::vec3 best{wanted.x, 0.0f, wanted.y};
    float bestDistance = -1.0f;
    for (const SpawnArea& area : arena.spawnAreas) {
        const glm::vec2 point{std::clamp(wanted.x, float(area.minX), float(area.maxX)),
                              std::clamp(wanted.y, float(area.minZ), float(area.maxZ))};
        const float distance = glm::distance(point, wanted);
        if (bestDistance < 0.0f || distance < bestDistance) {
            best = {point.x, area.height, point.y};
            bestDistance = distance;
        }
    }
    return best;
}

// Whether nothing of the level stands between two points.
bool clearLine(const glm::vec3& from, const glm::vec3& to) {
    const LevelRay ray(from, to);
    return !ray.hasHit();
}

// The floor under a place, looked for from a little above `height` to a little below it: the
// level's ground about as high as the player stands, not a wall's top nor a pit.
std::optional<float> floorNear(glm::vec2 place, float height) {
    const glm::vec3 from{place.x, height + kFloorReach, place.y};
    const glm::vec3 to{place.x, height - kFloorReach, place.y};
    const LevelRay ray(from, to);
    if (!ray.hasHit() || ray.m_hitNormalWorld.y() < kFloorNormal) {
        return std::nullopt;
    }
    return ray.m_hitPointWorld.y();
}

// Where enemies that come looking appear: above floor in the player's sight about
// kLookingDistance away, nearest that distance first, each to fall from there as new enemies
// do; where walls hide every such place, the spawn areas' points nearest those around the
// player.
std::vector<glm::vec3> lookingPlaces(const glm::vec3& at) {
    std::vector<glm::vec3> seen;
    std::vector<glm::vec3> anyway;
    const glm::vec3 eye = at + glm::vec3(0.0f, 1.0f, 0.0f);
    for (const float distance : {kLookingDistance, 0.7f * kLookingDistance, 1.3f * kLookingDistance,
                                 0.5f * kLookingDistance}) {
        for (int side = 0; side < 8; ++side) {
            const float angle = glm::quarter_pi<float>() * static_cast<float>(side);
            const glm::vec2 place =
                glm::vec2(at.x, at.z) + distance * glm::vec2(std::sin(angle), std::cos(angle));
            if (distance == kLookingDistance && side % 2 == 0) {
                anyway.push_back(nearestSpawnPoint(place));
            }
            if (!clearLine(eye, {place.x, eye.y, place.y})) {
                continue;
            }
            if (const std::optional<float> floor = floorNear(place, at.y)) {
                seen.push_back({place.x, *floor + kDropHeight, place.y});
            }
        }
    }
    return seen.empty() ? anyway : seen;
}

// Every enemy left drops in again near the player, in sight of it where the arena allows.
void comeLooking() {
    const std::vector<glm::vec3> places = lookingPlaces(player->getPosition());
    std::size_t next = 0;
    for (ModelInstance* object : instanceList) {
        if (auto* enemy = dynamic_cast<Enemy*>(object); enemy != nullptr) {
            enemy->dropAt(places[next++ % places.size()]);
        }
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
    noteClashes(progress, time);
    if (progress.spawned == plan.enemies && gameState.enemyCount <= 0) {
        finishWave(progress, time);
    } else if (progress.spawned == plan.enemies &&
               time - progress.lastClash >= kComeLookingSeconds) {
        comeLooking();
        progress.lastClash = time;
    }
}

int wavesStartingLives(int livesSetting) {
    return livesSetting == kShippedLives ? kWavesStartingLives : livesSetting;
}

bool waveBannerShown() {
    return gameState.waves.calm && gameState.waves.wave > 0;
}
