#include "play/CameraPull.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include "game/ModelInstance.h"
#include "game/Player.h"
#include "render/Camera.h"

namespace {

// Wider than the near plane's corners (under a tenth of a unit from the eye), so a wall the
// line only grazes does not cut into the picture either.
constexpr float kEyeRadius = 0.3f;
// Going back out, the pull halves about every 0.1 s...
constexpr float kEaseOutSeconds = 0.15f;
// ...and is done once it is this close to where it is going.
constexpr float kSettledPull = 0.01f;

btVector3 toBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

// The nearest level hit of a sweep; every other object is passed through.
class LevelSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    LevelSweep(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* instance = static_cast<const ModelInstance*>(object->getUserPointer());
        return instance != nullptr && instance->role() == Role::Level;
    }
};

}  // namespace

float levelClearance(const btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to) {
    const btSphereShape eye(kEyeRadius);
    btTransform start;
    start.setIdentity();
    start.setOrigin(toBullet(from));
    btTransform end;
    end.setIdentity();
    end.setOrigin(toBullet(to));
    LevelSweep sweep(start.getOrigin(), end.getOrigin());
    world.convexSweepTest(&eye, start, end, sweep);
    if (!sweep.hasHit()) {
        return glm::length(to - from);
    }
    return sweep.m_closestHitFraction * glm::length(to - from);
}

float easePullIn(float current, float wanted, float dt) {
    if (wanted >= current) {
        return wanted;
    }
    const float eased = wanted + (current - wanted) * std::exp(-dt / kEaseOutSeconds);
    return eased - wanted < kSettledPull ? wanted : eased;
}

void pullEyeInFrontOfLevel(const btCollisionWorld& world, float dt, bool avoidWalls) {
    if (!avoidWalls) {
        camera->pullIn = 0.0f;
        return;
    }
    const glm::vec3 centre = camera->target->getPosition() + lookAtLift;
    const glm::vec3 orbit = eyePosition();
    const float length = glm::length(orbit - centre);
    const float clear = levelClearance(world, centre, orbit);
    // The way clear, the wanted pull is exactly 0, so the eye settles on the orbit eye itself.
    const float wanted = clear >= length ? 0.0f : length - std::max(clear, kClosestEye);
    camera->pullIn = easePullIn(camera->pullIn, std::max(wanted, 0.0f), dt);
}
