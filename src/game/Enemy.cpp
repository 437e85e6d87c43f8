#include "game/Enemy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/ModelGpuData.h"
#include "game/Arena.h"
#include "game/CollisionWorld.h"
#include "game/EnemyMaterials.h"
#include "game/GameEvents.h"

namespace {

// Radians to degrees, with the precision the game's tuning was made with.
constexpr float kDegreesPerRadian = 57.29578f;

// One action in ten is a jump, one in four a shot.
constexpr int kJumpOdds = 10;
constexpr int kShotOdds = 4;
// The wait until the next action, in milliseconds: 1 to 500.
constexpr int kMaxDelayMs = 500;
// Whole degrees of aiming error: -10 to 9.
constexpr int kAimErrorRange = 20;
constexpr int kAimErrorHalf = 10;

// A whole number from `min` to `max`, both included, from one draw.
float wholeBetween(int min, int max, int r) {
    return static_cast<float>((r % (max - min + 1)) + min);
}

// Keeps a new enemy out of the player's quadrant where the arena asks for it: when its x lies
// on the player's side of x = 0 (zero included), its z goes to the far side of z = 0. A player
// on an axis has no quadrant, so the enemy may appear anywhere in its area.
float spawnZ(const SpawnArea& area, float x, int r, glm::vec3 playerPosition) {
    const float px = playerPosition.x;
    const float pz = playerPosition.z;
    const bool onPlayerSide = px > 0.0f ? x >= 0.0f : x <= 0.0f;
    if (!arena.quadrants || px == 0.0f || pz == 0.0f || !onPlayerSide) {
        return wholeBetween(area.minZ, area.maxZ, r);
    }
    const QuadrantRule& rule = *arena.quadrants;
    const int far = r % rule.depth + rule.gap;
    return static_cast<float>(pz > 0.0f ? -far : far);
}

// An arena of one area draws nothing for it, so the meadow keeps its random sequence.
const SpawnArea& drawSpawnArea() {
    const std::vector<SpawnArea>& areas = arena.spawnAreas;
    if (areas.size() == 1) {
        return areas.front();
    }
    return areas[static_cast<std::size_t>(std::rand()) % areas.size()];
}

float acosDegrees(float cosine) {
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kDegreesPerRadian;
}

struct Aim {
    float pitch;
    float yaw;
};

// The aim at the enemy's target, off by `error` degrees of heading. An enemy exactly on its
// target has no direction to face; it keeps its aim rather than turn to NaN.
std::optional<Aim> aimAt(const Enemy& enemy, float error) {
    const glm::vec3 fromTarget = enemy.position - enemy.target->getPosition();
    if (glm::dot(fromTarget, fromTarget) == 0.0f) {
        return std::nullopt;
    }
    // n points from the target to the enemy. The yaw comes from the three-dimensional
    // direction's z component, so the aim is exact only when both stand at the same height.
    const glm::vec3 n = glm::normalize(fromTarget);
    const float a = acosDegrees(n.z) + error;
    const float pitch = acosDegrees(-n.y) - 90.0f;
    return Aim{pitch, n.x > 0.0f ? a + 180.0f : 180.0f - a};
}

void aimAtTarget(Enemy& enemy) {
    const float error = static_cast<float>((std::rand() % kAimErrorRange) - kAimErrorHalf);
    if (const std::optional<Aim> aim = aimAt(enemy, error)) {
        enemy.setAim(aim->pitch, aim->yaw);
    }
}

void jumpAndTumble(Enemy& enemy, float time, float dt) {
    if (std::rand() % kJumpOdds == 0) {
        enemy.jump(time, dt);
    }
    // In the enemy's current yaw frame, which the previous action aimed at the target.
    switch (std::rand() % 4) {
        case 0:
            enemy.tumbleLeft(time, dt);
            break;
        case 1:
            enemy.tumbleRight(time, dt);
            break;
        case 2:
            enemy.tumbleForward(time, dt);
            break;
        default:
            enemy.tumbleBackward(time, dt);
            break;
    }
}

void act(Enemy& enemy, float time, float dt) {
    // Every draw below happens on every action, in this order, whether or not its outcome
    // is used: the whole game shares one random sequence.
    jumpAndTumble(enemy, time, dt);
    enemy.lastActionTime = time;
    enemy.actionDelay = static_cast<float>((std::rand() % kMaxDelayMs) + 1) / 1000.0f;
    if (std::rand() % kShotOdds == 0 && enemy.canShoot) {
        enemy.shoot(time, dt);
    }
    aimAtTarget(enemy);
}

// From `from` towards `to` by at most `step` degrees, the short way round.
float turnTowards(float from, float to, float step) {
    const float difference = std::remainder(to - from, 360.0f);
    return from + std::clamp(difference, -step, step);
}

// The Waves mode's controller: the wave decides how often the enemy fires, how far its aim
// is off and how fast it turns; its kind decides how often it acts.
void actInWave(Enemy& enemy, const EnemyTactics& tactics, float time, float dt) {
    const float sinceLastAction = time - enemy.lastActionTime;
    jumpAndTumble(enemy, time, dt);
    enemy.lastActionTime = time;
    enemy.actionDelay = static_cast<float>((std::rand() % enemy.kind().maxDelayMs) + 1) / 1000.0f;
    if (time >= enemy.nextShotTime && enemy.canShoot) {
        enemy.shoot(time, dt);
        const float spread = 0.5f + static_cast<float>(std::rand() % 100) / 100.0f;
        enemy.nextShotTime = time + tactics.fireInterval * enemy.kind().fireFactor * spread;
    }
    const float error =
        static_cast<float>(std::rand() % (2 * tactics.aimError + 1) - tactics.aimError);
    if (const std::optional<Aim> aim = aimAt(enemy, error)) {
        const float step = tactics.turnSpeed * sinceLastAction;
        enemy.setAim(aim->pitch, turnTowards(enemy.yaw, aim->yaw, step));
    }
}

CubeBody bodyOf(const EnemyKind& kind) {
    return {kind.size, kind.tumbleSeconds, kind.tumbleSpeed};
}

}  // namespace

Enemy::Enemy(float time, Material* material, InstanceList* instances,
             btCollisionWorld* collisionWorld, glm::vec3 playerPosition, EnemyKindId kind)
    : Player(material, instances, collisionWorld, bodyOf(enemyKind(kind))),
      target(player),
      actionDelay(static_cast<float>(std::rand() % 2)),
      lastActionTime(time),
      kindId(kind) {
    asset = &modelNamed(enemyKind(kind).model);
    // The area (when there is a choice), then x, then z.
    const SpawnArea& area = drawSpawnArea();
    const float x = wholeBetween(area.minX, area.maxX, std::rand());
    const int r = std::rand();
    position = glm::vec3(x, area.height, spawnZ(area, x, r, playerPosition));
    // Drawn and colliding where it appeared, not at the player's start where the Player
    // constructor put it: no update runs before the first control, and the enemies of the
    // first top-up would otherwise sit inside the player's cube until then.
    transform = glm::translate(glm::mat4(1.0f), position);
    copyTransform(transform, *collisionObject);
    if (body.size != 1.0f) {
        transform = glm::scale(transform, glm::vec3(body.size));
    }
}

void Enemy::fightWith(const EnemyTactics& waveTactics, float time) {
    tactics = waveTactics;
    nextShotTime = time + waveTactics.fireInterval * kind().fireFactor;
}

void Enemy::update(float time, float dt) {
    if (time > actionDelay + lastActionTime) {
        if (tactics) {
            actInWave(*this, *tactics, time, dt);
        } else {
            act(*this, time, dt);
        }
    }
    Player::update(time, dt);
}

void Enemy::takeHit(const ModelInstance& shot) {
    if (shot.serial() == lastShotSerial) {
        return;
    }
    lastShotSerial = shot.serial();
    ++hitsTaken;
    hitByPlayer = player != nullptr && shot.firedBy(*player);
    if (hitsTaken >= kind().hits) {
        markForRemoval();
        return;
    }
    material = enemyMaterialFor(kindId, hitsTaken);
    gameEvents.record(GameEventKind::Wounded, role(), position);
}
