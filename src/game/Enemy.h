#pragma once

#include "game/Player.h"

// A pink cube driven by a random controller: tumbles, jumps, turns to the player and fires.
class Enemy : public Player {
public:
    Enemy(float time, Material* material, InstanceList* instances, btCollisionWorld* collisionWorld,
          glm::vec3 playerPosition);

    Role role() const override { return Role::Enemy; }
    // The controller, then the Player update.
    void update(float time, float dt) override;
    // A hit enemy is removed, and so counted as a kill, by the scene update pass.
    void takeHit() override { markForRemoval(); }
    void stopShooting() override { canShoot = false; }

    Player* target;
    float actionDelay;
    float lastActionTime;
    bool canShoot = true;
};
