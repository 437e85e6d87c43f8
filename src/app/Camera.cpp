#include "app/Camera.h"

#include <memory>

#include "app/Settings.h"
#include "game/Player.h"

Camera* camera = nullptr;

namespace {
// The camera lives until the process ends; a new one (in tests) replaces the old.
std::unique_ptr<Camera> cameraOwner;
}  // namespace

Camera* createCamera(Player* target) {
    cameraOwner = std::make_unique<Camera>();
    camera = cameraOwner.get();
    camera->target = target;
    // A zero height cannot open a window; keeping the start ratio avoids an infinite one.
    if (settings.screenHeight > 0.0f) {
        camera->aspectRatio = settings.screenWidth / settings.screenHeight;
    }
    return camera;
}

glm::vec3 eyePosition() {
    return camera->target->getPosition() + camera->offset;
}
