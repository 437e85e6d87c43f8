#include "ScreenView.h"

#include <btBulletCollisionCommon.h>

#include "game/LevelRay.h"
#include "overlay/Indicators.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"

namespace {

// The overlay's arrows sit this far inside the border.
constexpr float kArrowInset = 28.0f;

// Whether the eye sees the point past the level: a cube shows when any of it does, so its
// top is looked at as well as its centre.
bool inSight(const glm::vec3& eye, const glm::vec3& at) {
    for (const float lift : {0.0f, 1.0f}) {
        const glm::vec3 point = at + glm::vec3(0.0f, lift, 0.0f);
        const LevelRay ray(eye, point);
        if (!ray.hasHit()) {
            return true;
        }
    }
    return false;
}

}  // namespace

ScreenView lookAtScreen(glm::vec2 screenSize) {
    const IndicatorScene scene = currentIndicatorScene();
    const glm::mat4 matrix = cameraMatrix();
    const glm::vec3 eye = viewEye();
    ScreenView view;
    for (const IndicatorScene::Enemy& enemy : scene.enemies) {
        if (screenPlace(matrix, screenSize, enemy.position).inView &&
            inSight(eye, enemy.position)) {
            view.enemies.push_back({enemy.serial, enemy.position});
        }
    }
    const Indicators shown = indicators(scene, matrix, screenSize, kArrowInset);
    for (const EdgeArrow& arrow : shown.arrows) {
        // A green arrow is a life on offer, not a way to an enemy.
        if (arrow.pickup) {
            continue;
        }
        // A red arrow is read as a warning and as a way to turn, like any other.
        view.warning = view.warning || arrow.threat;
        view.arrows.push_back(arrow.direction);
    }
    for (const bool flash : shown.flashes) {
        view.warning = view.warning || flash;
    }
    return view;
}
