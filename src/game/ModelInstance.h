#pragma once

#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "game/InstanceList.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
struct Material;
struct ModelGpuData;

// Base of every drawn object. Objects are created with new, append themselves to their
// InstanceList and are destroyed only by the scene update pass after being marked.
class ModelInstance {
public:
    ModelInstance(const ModelInstance&) = delete;
    ModelInstance& operator=(const ModelInstance&) = delete;

    // Removes the collision object from the world; the scene update pass has already
    // unlinked the object from its list.
    virtual ~ModelInstance();

    virtual glm::vec3 getPosition() const;
    virtual void update(float time, float dt) = 0;
    virtual void onCollision(ModelInstance* other, const glm::vec3& pointOnSelf,
                             const glm::vec3& pointOnOther) = 0;

    void markForRemoval() { markedForRemoval = true; }
    bool isMarkedForRemoval() const { return markedForRemoval; }
    void setHit(bool value) { hit = value; }
    bool isHit() const { return hit; }

    // An identity that no later object reuses, unlike the address of a destroyed one.
    std::uint64_t serial() const { return serialNumber; }

    ModelGpuData* asset;
    Material* material;
    // Column-major model matrix, object to world.
    glm::mat4 transform{1.0f};
    InstanceList* instances;
    btCollisionWorld* collisionWorld;

protected:
    ModelInstance(ModelGpuData* asset, Material* material, InstanceList* instances,
                  btCollisionWorld* collisionWorld);

    // Gives the object a collision object over `shape` whose user pointer is this object and
    // whose world transform is copied from `transform`.
    void createCollisionObject(std::unique_ptr<btCollisionShape> shape);

    // The last step of every concrete constructor: append to the list, then add the
    // collision object (if any) to the world with group 1 and mask -1.
    void enterScene();

public:
    // Declared after the shape so that it is destroyed first.
    std::unique_ptr<btCollisionShape> collisionShape;
    std::unique_ptr<btCollisionObject> collisionObject;

private:
    bool markedForRemoval = false;
    bool hit = false;
    std::uint64_t serialNumber;
};
