#pragma once

#include <glm/vec3.hpp>

#include "game/ModelInstance.h"

// The shortest time between two shots of one cube, the player's or an enemy's.
inline constexpr float kShotInterval = 0.15f;

// How a cube's body moves. The player's and the classic enemy's are the defaults: one tumble
// tips the cube by 90 degrees over tumbleSeconds while its position slides at tumbleSpeed,
// about 1.92 units in all.
struct CubeBody {
    // Edge length against the player's cube, for the collision box and the drawing alike.
    float size = 1.0f;
    float tumbleSeconds = 0.16f;
    float tumbleSpeed = 12.0f;
};

// The player's cube: tumbles over its edges, falls at a constant speed, jumps on a fixed
// parabola and fires along its aim. Also the base of Enemy.
class Player : public ModelInstance {
public:
    Player(Material* material, InstanceList* instances, btCollisionWorld* collisionWorld,
           CubeBody body = {});

    Role role() const override { return Role::Player; }
    glm::vec3 getPosition() const override { return position; }
    void update(float time, float dt) override;
    void onCollision(ModelInstance* other, const glm::vec3& pointOnSelf,
                     const glm::vec3& pointOnOther) override;
    void onFaceContact(ModelInstance* other, const glm::vec3& pointOnSelf,
                       const glm::vec3& pointOnOther, const glm::vec3& faceNormal) override;
    // A shot by someone else. Bullets only flag their victims: the player's hit flag ends the
    // game in the scene update pass.
    virtual void takeHit(const ModelInstance&) { setHit(true); }

    virtual void tumbleLeft(float time, float dt);
    virtual void tumbleRight(float time, float dt);
    virtual void tumbleForward(float time, float dt);
    virtual void tumbleBackward(float time, float dt);
    virtual void jump(float time, float dt);
    virtual void shoot(float time, float dt);
    virtual void setAim(float pitch, float yaw);
    virtual void turn(float dPitch, float dYaw);

    // Reverses the tumble under way from where the cube is now.
    void bounceBack();

    const CubeBody body;

    // Degrees. The camera, the aim projector and enemy aiming read them directly. The player
    // starts at the arena's start and heading.
    float yaw;
    // Positive aims downwards.
    float pitch = 0.0f;
    glm::vec3 position;
    glm::vec3 rollAngles{0.0f, 0.0f, 0.0f};
    bool tumbling = false;
    glm::vec3 tumbleDirection{0.0f, 0.0f, 0.0f};
    glm::vec3 tumbleAxis{0.0f, 0.0f, 0.0f};
    float tumbleBeginTime = 0.0f;
    bool jumping = false;
    float jumpBeginTime = 0.0f;
    float jumpBaseHeight = 0.0f;
    float lastShotTime = 0.0f;
    glm::vec3 tumbleStartPosition{0.0f, 0.0f, 0.0f};
    float tumbleYaw = 0.0f;
    // Set by a level contact in this frame's dispatch, consumed and cleared by update.
    bool grounded = false;
    // What the contacts found since update last placed the collision box have done already:
    // how far they pushed the cube out of the level and whether they reversed its tumble.
    // Several contact points, or a second dispatch before the box moves, never answer twice.
    glm::vec3 contactPush{0.0f, 0.0f, 0.0f};
    bool bounced = false;

private:
    // The contact responses. The way out runs from the point on this cube to the point on the
    // other object: away from the other, as long as the overlap.
    void touchLevel(const glm::vec3& pointOnSelf, const glm::vec3& pointOnOther,
                    const glm::vec3& faceNormal);
    void standOn(float floorHeight);
    void pushOut(const glm::vec3& wayOut);
    void bounceOff(const glm::vec3& away);
};

// The one player, made at start-up.
extern Player* player;
