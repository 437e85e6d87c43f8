#pragma once

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include "game/CollisionWorld.h"
#include "game/ModelInstance.h"

// The first level face on a line through the collision world; every other object is passed
// through, so enemies, shots and the player never block it.
class LevelRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    LevelRay(const glm::vec3& from, const glm::vec3& to)
        : ClosestRayResultCallback(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z)) {
        collisionWorld->rayTest(m_rayFromWorld, m_rayToWorld, *this);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* instance = static_cast<const ModelInstance*>(object->getUserPointer());
        return instance != nullptr && instance->role() == Role::Level;
    }
};
