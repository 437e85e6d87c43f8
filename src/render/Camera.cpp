#include "render/Camera.h"

#include <memory>

#include <glm/geometric.hpp>

#include "game/Arena.h"
#include "game/Player.h"

Camera* camera = nullptr;

namespace {
// The camera lives until the process ends; a new one (in tests) replaces the old.
std::unique_ptr<Camera> cameraOwner;
}  // namespace

Camera* createCamera(Player* target, float screenWidth, float screenHeight) {
    cameraOwner = std::make_unique<Camera>();
    camera = cameraOwner.get();
    camera->target = target;
    camera->farPlane = arena.farPlane;
    // A zero height cannot open a window; keeping the start ratio avoids an infinite one.
    if (screenHeight > 0.0f) {
        camera->aspectRatio = screenWidth / screenHeight;
    }
    return camera;
}

glm::vec3 eyePosition() {
    return camera->target->getPosition() + camera->offset;
}

glm::vec3 lookAtPoint() {
    return camera->target->getPosition() + lookAtLift + camera->shake;
}

glm::vec3 viewEye() {
    const glm::vec3 orbit = eyePosition();
    // Without a pull the eye is the orbit eye to the last bit, not a product that rounds.
    if (camera->pullIn <= 0.0f) {
        return orbit + camera->shake;
    }
    const glm::vec3 centre = camera->target->getPosition() + lookAtLift;
    const glm::vec3 line = orbit - centre;
    const float length = glm::length(line);
    return centre + line * ((length - camera->pullIn) / length) + camera->shake;
}
