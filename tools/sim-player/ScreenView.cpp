#include "ScreenView.h"

#include <btBulletCollisionCommon.h>

#include "game/CollisionWorld.h"
#include "game/ModelInstance.h"
#include "overlay/Indicators.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"

namespace {

// The overlay's arrows sit this far inside the border.
constexpr float kArrowInset = 28.0f;

btVector3 toBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

// The first level face on a line; every other object is seen through.
class LevelRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    LevelRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* instance = static_cast<const ModelInstance*>(object->getUserPointer());
        return instance != nullptr && instance->role() == Role::Level;
    }
};

// Whether the eye sees the point past the level: a cube shows when any of it does, so its
// top is looked at as well as its centre.
bool inSight(const glm::vec3& eye, const glm::vec3& at) {
    for (const float lift : {0.0f, 1.0f}) {
        const glm::vec3 point = at + glm::vec3(0.0f, lift, 0.0f);
        LevelRay ray(toBullet(eye), toBullet(point));
        collisionWorld->rayTest(toBullet(eye), toBullet(point), ray);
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
