#include "game/Bullet.h"

#include <cmath>
#include <cstdlib>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "game/Arena.h"
#include "game/CollisionWorld.h"
#include "game/Heading.h"

namespace {

// The collision box and the drawn cube differ: the box keeps half extents 0.33 while the
// drawing shrinks the shooter's cube further by kDrawScale.
constexpr float kHalfExtent = 0.33f;
constexpr float kDrawScale = 0.5f;
// Bullets start one unit above the shooter's centre, still inside its box.
const glm::vec3 kMuzzleOffset{0.0f, 1.0f, 0.0f};
// One turn per second.
constexpr float kSpinDegreesPerSecond = 360.0f;

}  // namespace

Bullet::Bullet(ModelGpuData* asset, Material* material, InstanceList* instances,
               btCollisionWorld* collisionWorld, const ModelInstance* shooter)
    : ModelInstance(asset, material, instances, collisionWorld),
      // Serials start at 1, so 0 matches no object.
      shooterSerial(shooter != nullptr ? shooter->serial() : 0),
      spinAngle(static_cast<float>(std::rand() % 360 + 1)) {
    transform = glm::scale(glm::mat4(1.0f), glm::vec3(kHalfExtent));
    auto box = std::make_unique<btBoxShape>(btVector3(kHalfExtent, kHalfExtent, kHalfExtent));
    box->setMargin(0.0f);
    createCollisionObject(std::move(box));
}

void Bullet::launch(float launchYaw, float launchPitch, glm::vec3 from, glm::vec3 axis) {
    position = from + kMuzzleOffset;
    yaw = launchYaw;
    pitch = launchPitch;
    spinAxis = axis;
    // Ry(yaw) * Rx(pitch) applied to +z: a positive pitch aims downwards.
    const float y = glm::radians(yaw);
    const float p = glm::radians(pitch);
    direction = glm::vec3(std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p));
}

void Bullet::update(float, float dt) {
    position += direction * speed * dt;
    // Exactly at the edge still counts as inside. The rest of the update runs regardless,
    // so the bullet bursts where it was last seen.
    for (int axis = 0; axis < 3; ++axis) {
        if (position[axis] > arena.bulletRange || position[axis] < -arena.bulletRange) {
            markForRemoval();
        }
    }

    transform = glm::translate(glm::mat4(1.0f), position) * headingRotation(yaw, pitch);
    // A bullet from a cube that never tumbled has no axis and does not spin.
    if (spinAxis != glm::vec3(0.0f)) {
        spinAngle = std::fmod(spinAngle + kSpinDegreesPerSecond * dt, 360.0f);
        if (spinAngle < 0.0f) {
            spinAngle += 360.0f;
        }
        transform = glm::rotate(transform, glm::radians(spinAngle), spinAxis);
    }
    copyTransform(transform, *collisionObject);
    transform = glm::scale(transform, glm::vec3(kDrawScale));
}

void Bullet::onCollision(ModelInstance* other, const glm::vec3&, const glm::vec3&) {
    switch (other->role()) {
        case Role::Player:
        case Role::Enemy:
            // A bullet starts inside its shooter's box; that contact is no hit.
            if (!isShooter(*other)) {
                markForRemoval();
            }
            break;
        case Role::Bullet:
        case Role::Level:
            markForRemoval();
            break;
        // Shots fly through what is offered to the player.
        case Role::Pickup:
            break;
        default:
            reportUnknownCollision();
            markForRemoval();
            break;
    }
}
