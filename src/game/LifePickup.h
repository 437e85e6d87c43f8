#pragma once

#include "game/ModelInstance.h"

// A life offered after a run of waves: a small green cube that drops into the arena's spawn
// area nearest the player's start, at the point of it nearest the start, and hovers and turns
// where it lands until the player's cube tumbles into it. Enemies and shots pass through.
class LifePickup : public ModelInstance {
public:
    explicit LifePickup(float time);

    Role role() const override { return Role::Pickup; }
    glm::vec3 getPosition() const override { return position; }
    void update(float time, float dt) override;
    void onCollision(ModelInstance* other, const glm::vec3& pointOnSelf,
                     const glm::vec3& pointOnOther) override;
    void onFaceContact(ModelInstance* other, const glm::vec3& pointOnSelf,
                       const glm::vec3& pointOnOther, const glm::vec3& faceNormal) override;

    // Whether the player took it; the scene update pass removes it then.
    bool taken = false;
    glm::vec3 position;

    // Once it has come down on the level it falls no further.
    bool landed = false;

private:
    float bornAt;
    float lastTime;
};

// The pickup's look, from the player's material in green. Called by buildScene.
void preparePickupMaterial(const Material* player);
