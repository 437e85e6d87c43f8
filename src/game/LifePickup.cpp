#include "game/LifePickup.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec2.hpp>

#include "assets/Material.h"
#include "assets/ModelGpuData.h"
#include "game/Arena.h"
#include "game/CollisionWorld.h"

namespace {

constexpr float kHalfExtent = 0.8f;
// It falls as the cubes do, at a constant speed, and rests this high over the floor it meets,
// a face turned up at least this far.
constexpr float kFallSpeed = 32.0f;
constexpr float kRestHeight = 1.6f;
constexpr float kFloorNormal = 0.7f;
constexpr float kTurnDegreesPerSecond = 90.0f;
constexpr float kBobHeight = 0.3f;
constexpr float kBobRate = 3.0f;
const glm::vec3 kGreen{90.0f, 230.0f, 120.0f};

Material pickupMaterial;

// The spawn area whose nearest point is nearest the player's start, and that point, at the
// area's height: the enemies come down on every point of an area, so it is floor a cube can
// reach, and the nearest to the start is the one a player knows first. In the meadow that is
// the start itself.
glm::vec3 dropPlace() {
    std::optional<glm::vec3> best;
    float bestDistance = 0.0f;
    for (const SpawnArea& area : arena.spawnAreas) {
        const glm::vec3 point{std::clamp(arena.start.x, float(area.minX), float(area.maxX)),
                              area.height,
                              std::clamp(arena.start.z, float(area.minZ), float(area.maxZ))};
        const float distance =
            glm::distance(glm::vec2(point.x, point.z), glm::vec2(arena.start.x, arena.start.z));
        if (!best || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best.value_or(arena.start);
}

}  // namespace

void preparePickupMaterial(const Material* player) {
    if (player != nullptr) {
        pickupMaterial = *player;
    }
    pickupMaterial.color = kGreen;
}

LifePickup::LifePickup(float time)
    : ModelInstance(&cubeAsset, &pickupMaterial, &instanceList, ::collisionWorld),
      position(dropPlace()),
      bornAt(time),
      lastTime(time) {
    transform = glm::translate(glm::mat4(1.0f), position);
    auto box = std::make_unique<btBoxShape>(btVector3(kHalfExtent, kHalfExtent, kHalfExtent));
    box->setMargin(0.0f);
    createCollisionObject(std::move(box));
}

void LifePickup::update(float time, float) {
    if (!landed) {
        position.y -= kFallSpeed * (time - lastTime);
    }
    lastTime = time;
    const float age = time - bornAt;
    const glm::vec3 shown = position + glm::vec3(0.0f, kBobHeight * std::sin(kBobRate * age), 0.0f);
    transform = glm::translate(glm::mat4(1.0f), shown);
    copyTransform(transform, *collisionObject);
    transform = glm::rotate(transform, glm::radians(kTurnDegreesPerSecond * age),
                            glm::vec3(0.0f, 1.0f, 0.0f));
    transform = glm::scale(transform, glm::vec3(kHalfExtent));
}

// The first floor it meets holds it, a little above it so that a cube standing beside it
// touches it; a wall beside its way down does not.
void LifePickup::onFaceContact(ModelInstance*, const glm::vec3&, const glm::vec3& pointOnLevel,
                               const glm::vec3& faceNormal) {
    if (landed || faceNormal.y < kFloorNormal) {
        return;
    }
    landed = true;
    position.y = pointOnLevel.y + kRestHeight;
}

void LifePickup::onCollision(ModelInstance* other, const glm::vec3&, const glm::vec3&) {
    if (other->role() == Role::Player && !taken) {
        taken = true;
        markForRemoval();
    }
}
