#include "game/ModelInstance.h"

#include <iostream>
#include <utility>

#include <btBulletCollisionCommon.h>

#include "assets/ModelGpuData.h"
#include "game/CollisionWorld.h"

namespace {

// Starts at 1 so that 0 can stand for "no object". Never reset, not even between tests:
// a serial must never be handed out twice in one process.
std::uint64_t nextSerialNumber = 1;

}  // namespace

ModelInstance::ModelInstance(ModelGpuData* asset, Material* material, InstanceList* instances,
                             btCollisionWorld* collisionWorld)
    : asset(asset),
      material(material),
      instances(instances),
      collisionWorld(collisionWorld),
      serialNumber(nextSerialNumber++) {}

ModelInstance::~ModelInstance() {
    // The object and its shape are freed by the members right after this; the world must
    // forget the object first, or its broadphase would keep a dangling proxy.
    if (collisionObject != nullptr && collisionWorld != nullptr) {
        collisionWorld->removeCollisionObject(collisionObject.get());
    }
}

glm::vec3 ModelInstance::getPosition() const {
    return glm::vec3(0.0f, 0.0f, 0.0f);
}

void ModelInstance::createCollisionObject(std::unique_ptr<btCollisionShape> shape) {
    collisionShape = std::move(shape);
    collisionObject = std::make_unique<btCollisionObject>();
    collisionObject->setUserPointer(this);
    collisionObject->setCollisionShape(collisionShape.get());
    copyTransform(transform, *collisionObject);
}

void ModelInstance::enterCollisionWorld() {
    if (collisionObject != nullptr) {
        collisionWorld->addCollisionObject(collisionObject.get(), 1, -1);
    }
}

void reportUnknownCollision() {
    // The message is spelt as the game has always printed it; tests and logs look for it.
    std::cout << "Collision with unkown type\n";
}

BurstSource ModelInstance::burstSource() const {
    return {getPosition(), material, &cubeAsset, false};
}
