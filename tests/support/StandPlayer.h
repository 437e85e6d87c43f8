#pragma once

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec3.hpp>

#include "game/CollisionWorld.h"
#include "game/Player.h"
#include "platform/InputSource.h"
#include "play/Controls.h"
#include "support/ScriptedInput.h"

// The player resting at `position` (its centre) with the heading, in the collision world
// there, and the camera where mouse look puts it with the cursor at rest.
inline void standPlayer(const glm::vec3& position, float yaw, float pitch) {
    player->position = position;
    player->yaw = yaw;
    player->pitch = pitch;
    player->transform = glm::translate(glm::mat4(1.0f), position);
    copyTransform(player->transform, *player->collisionObject);
    collisionWorld->updateAabbs();
    ScriptedInput centred;
    InputSource* const previous = input;
    input = &centred;
    handleMouseLook();
    input = previous;
}
