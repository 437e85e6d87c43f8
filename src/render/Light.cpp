#include "render/Light.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "game/Arena.h"
#include "game/ModelInstance.h"
#include "game/Player.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"

Light light;

const glm::mat4 biasMatrix{0.5f, 0.0f, 0.0f, 0.0f,  //
                           0.0f, 0.5f, 0.0f, 0.0f,  //
                           0.0f, 0.0f, 0.5f, 0.0f,  //
                           0.5f, 0.5f, 0.5f, 1.0f};

namespace {
constexpr float kAheadOfPlayer = 2.0f;
constexpr float kAbovePlayer = 3.0f;
constexpr float kVerticalTolerance = 1e-6f;
// The shadow frustum: a square 90-degree cone from 2 to 200 units ahead of the light.
constexpr float kLightFieldOfView = 90.0f;
constexpr float kLightNear = 2.0f;
constexpr float kLightFar = 200.0f;
}  // namespace

void resetLight(bool marbleDoomMode) {
    light = Light{};
    light.position = arena.lightStart;
    light.range = arena.lightReach;
    light.ambientCoefficient = marbleDoomMode ? 0.0f : arena.ambient;
}

void followPlayer() {
    const glm::vec3 p = player->getPosition();
    const glm::vec3 e = eyePosition();
    const glm::vec3 v{p.x - e.x, 0.0f, p.z - e.z};
    // The camera keeps the eye behind the player at every allowed pitch, so v never vanishes
    // in play; should it, the light keeps its last direction rather than turning NaN.
    if (glm::dot(v, v) > 0.0f) {
        light.direction = glm::normalize(v);
    }
    light.position = p + kAheadOfPlayer * light.direction + glm::vec3(0.0f, kAbovePlayer, 0.0f);
}

glm::mat4 lightProjection() {
    return glm::perspective(glm::radians(kLightFieldOfView), 1.0f, kLightNear, kLightFar);
}

float lightNearReach() {
    return nearCornerDistance(kLightFieldOfView, 1.0f, kLightNear);
}

glm::mat4 lightView() {
    // After the game is over the range is 0 and the centre would equal the eye, leaving the
    // view without a direction. Looking one unit along the last direction keeps every
    // matrix finite; the lit shaders see range 0 and light only with the ambient term.
    const float reach = light.range > 0.0f ? light.range : 1.0f;
    // Before the first follow the light still points straight down, along the up vector,
    // where a look-at has no sideways axis; any horizontal up keeps that view finite.
    const bool vertical = glm::abs(light.direction.x) < kVerticalTolerance &&
                          glm::abs(light.direction.z) < kVerticalTolerance;
    const glm::vec3 up = vertical ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::lookAt(light.position, light.position + light.direction * reach, up);
}

glm::mat4 depthMvpOf(const ModelInstance& object) {
    return lightProjection() * lightView() * object.transform;
}
