#pragma once

#include <cstdint>
#include <optional>

#include "game/EnemyKind.h"
#include "game/Player.h"

// How an enemy of the Waves mode fights, from its wave and its kind. The Classic mode's
// enemies have none and fight as they always have.
struct EnemyTactics {
    // Seconds between its shots, on average; each wait is drawn from half to one and a half
    // times this.
    float fireInterval = 2.0f;
    // Degrees per second its heading may follow the target between two actions.
    float turnSpeed = 90.0f;
    // Whole degrees its aim may be off, either way.
    int aimError = 10;
};

// A cube driven by a random controller: tumbles, jumps, turns to the player and fires. Its
// kind decides its size, pace and how many shots it takes.
class Enemy : public Player {
public:
    Enemy(float time, Material* material, InstanceList* instances, btCollisionWorld* collisionWorld,
          glm::vec3 playerPosition, EnemyKindId kindId = EnemyKindId::Classic);

    Role role() const override { return Role::Enemy; }
    // The controller, then the Player update.
    void update(float time, float dt) override;
    // Each shot by another cube counts once, however many points of it touch: the last one
    // the kind can take removes the enemy, and so counts it as a kill, in the scene update
    // pass.
    void takeHit(const ModelInstance& shot) override;
    void stopShooting() override { canShoot = false; }

    const EnemyKind& kind() const { return enemyKind(kindId); }
    // Gives it the tactics of the Waves mode; its first shot comes one interval after `time`.
    void fightWith(const EnemyTactics& waveTactics, float time);
    // Puts it at `place`, drawn and colliding there at once, out of any tumble or jump: it
    // falls from there as a new enemy does.
    void dropAt(glm::vec3 place);

    Player* target;
    float actionDelay;
    float lastActionTime;
    bool canShoot = true;
    const EnemyKindId kindId;
    int hitsTaken = 0;
    // Whether the shot that took its last hit was the player's.
    bool hitByPlayer = false;
    std::optional<EnemyTactics> tactics;
    float nextShotTime = 0.0f;

private:
    std::uint64_t lastShotSerial = 0;
};
