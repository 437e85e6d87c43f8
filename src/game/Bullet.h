#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/ModelInstance.h"

inline constexpr float kBulletSpeed = 60.0f;

// A small spinning copy of its shooter's cube, flying straight along the shooter's aim.
class Bullet : public ModelInstance {
public:
    Bullet(ModelGpuData* asset, Material* material, InstanceList* instances,
           btCollisionWorld* collisionWorld, const ModelInstance* shooter);

    void launch(float yaw, float pitch, glm::vec3 position, glm::vec3 spinAxis);

    Role role() const override { return Role::Bullet; }
    glm::vec3 getPosition() const override { return position; }
    void update(float time, float dt) override;
    bool firedBy(const ModelInstance& shooter) const override { return isShooter(shooter); }
    void onCollision(ModelInstance* other, const glm::vec3& pointOnSelf,
                     const glm::vec3& pointOnOther) override;

    // Compares serial numbers, never addresses: the shooter may be gone and its memory
    // reused by a new enemy.
    bool isShooter(const ModelInstance& other) const { return other.serial() == shooterSerial; }

    glm::vec3 position{0.0f, 0.0f, 0.0f};
    std::uint64_t shooterSerial;
    glm::vec3 direction{0.0f, 0.0f, 0.0f};
    float speed = kBulletSpeed;
    glm::vec3 spinAxis{0.0f, 0.0f, 0.0f};
    float pitch = 0.0f;
    float yaw = 0.0f;
    float spinAngle;
};
