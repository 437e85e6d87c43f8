#pragma once

#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "game/InstanceList.h"
#include "particles/Particle.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
struct Material;
struct ModelGpuData;

// What an object is to the rules and to the contact responses of others.
enum class Role { Other, Level, Decoration, Player, Enemy, Bullet, Pickup };

// Base of every drawn object. Objects are created with new and hand themselves to their
// InstanceList, which owns them; it destroys them in the scene update pass after they are
// marked, or when a new game begins.
class ModelInstance {
public:
    ModelInstance(const ModelInstance&) = delete;
    ModelInstance& operator=(const ModelInstance&) = delete;

    // Removes the collision object from the world; the list has already unlinked the object.
    virtual ~ModelInstance();

    virtual Role role() const { return Role::Other; }
    virtual glm::vec3 getPosition() const;
    // What a burst of this object starts from: where it is now and its material. Particles
    // are all cubes, whatever the object's shape.
    BurstSource burstSource() const;
    virtual void update(float time, float dt) = 0;
    virtual void onCollision(ModelInstance* other, const glm::vec3& pointOnSelf,
                             const glm::vec3& pointOnOther) = 0;
    // A contact with a face of the level, the one object with faces, with the face's own unit
    // normal, which points out of the level. The points alone cannot tell a floor from a wall:
    // where triangles meet, the shortest way out of one may run along the floor. Objects that do
    // not care answer as to any contact.
    virtual void onFaceContact(ModelInstance* other, const glm::vec3& pointOnSelf,
                               const glm::vec3& pointOnOther,
                               [[maybe_unused]] const glm::vec3& faceNormal) {
        onCollision(other, pointOnSelf, pointOnOther);
    }

    // Whether this object is a shot fired by `shooter`.
    virtual bool firedBy(const ModelInstance&) const { return false; }
    // Told once the game is decided; only enemies have a fire to hold.
    virtual void stopShooting() {}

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

public:
    // Declared after the shape so that it is destroyed first.
    std::unique_ptr<btCollisionShape> collisionShape;
    std::unique_ptr<btCollisionObject> collisionObject;

private:
    bool markedForRemoval = false;
    bool hit = false;
    std::uint64_t serialNumber;

private:
    // Made by InstanceList::make only, which calls this once the object is listed.
    friend class InstanceList;
    void enterCollisionWorld();
};

// Says on standard output that an object touched one of a kind no collision rule names; play
// goes on with the rule's fallback.
void reportUnknownCollision();
