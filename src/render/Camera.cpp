#include "render/Camera.h"

#include <memory>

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
    // A zero height cannot open a window; keeping the start ratio avoids an infinite one.
    if (screenHeight > 0.0f) {
        camera->aspectRatio = screenWidth / screenHeight;
    }
    return camera;
}

glm::vec3 eyePosition() {
    return camera->target->getPosition() + camera->offset;
}
