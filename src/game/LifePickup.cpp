#include "game/LifePickup.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/Material.h"
#include "assets/ModelGpuData.h"
#include "game/CollisionWorld.h"

namespace {

// The player's start, open floor in every arena the game has had, a little above the
// ground so that a cube standing beside it touches it.
const glm::vec3 kPlace{-40.0f, 1.6f, 40.0f};
constexpr float kHalfExtent = 0.8f;
constexpr float kTurnDegreesPerSecond = 90.0f;
constexpr float kBobHeight = 0.3f;
constexpr float kBobRate = 3.0f;
const glm::vec3 kGreen{90.0f, 230.0f, 120.0f};

Material pickupMaterial;

}  // namespace

void preparePickupMaterial(const Material* player) {
    if (player != nullptr) {
        pickupMaterial = *player;
    }
    pickupMaterial.color = kGreen;
}

LifePickup::LifePickup(float time)
    : ModelInstance(&cubeAsset, &pickupMaterial, &instanceList, ::collisionWorld),
      position(kPlace),
      bornAt(time) {
    transform = glm::translate(glm::mat4(1.0f), position);
    auto box = std::make_unique<btBoxShape>(btVector3(kHalfExtent, kHalfExtent, kHalfExtent));
    box->setMargin(0.0f);
    createCollisionObject(std::move(box));
    enterScene();
}

void LifePickup::update(float time, float) {
    const float age = time - bornAt;
    const glm::vec3 shown = position + glm::vec3(0.0f, kBobHeight * std::sin(kBobRate * age), 0.0f);
    transform = glm::translate(glm::mat4(1.0f), shown);
    copyTransform(transform, *collisionObject);
    transform = glm::rotate(transform, glm::radians(kTurnDegreesPerSecond * age),
                            glm::vec3(0.0f, 1.0f, 0.0f));
    transform = glm::scale(transform, glm::vec3(kHalfExtent));
}

void LifePickup::onCollision(ModelInstance* other, const glm::vec3&, const glm::vec3&) {
    if (other->role() == Role::Player && !taken) {
        taken = true;
        markForRemoval();
    }
}
