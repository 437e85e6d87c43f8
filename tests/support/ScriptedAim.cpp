/*
 * Finds the enemy closest to the player and turns the direction to it into cursor travel, which
 * can then be scripted for one frame. The travel is the difference from the player's present yaw
 * and pitch, so it goes stale once either side moves.
 */
#include "support/ScriptedAim.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/Enemy.h"
#include "game/InstanceList.h"
#include "game/Player.h"
#include "support/ScriptedInput.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;
constexpr double kPixelsPerDegree = 10.0;

const Enemy* nearestEnemy() {
    const Enemy* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const ModelInstance* object : instanceList) {
        const auto* enemy = dynamic_cast<const Enemy*>(object);
        if (enemy == nullptr) {
            continue;
        }
        const glm::vec3 d = enemy->position - player->position;
        if (nearest == nullptr || glm::dot(d, d) < nearestDistance) {
            nearest = enemy;
            nearestDistance = glm::dot(d, d);
        }
    }
    return nearest;
}

}  // namespace

std::optional<glm::dvec2> cursorTravelToNearestEnemy() {
    const Enemy* nearest = nearestEnemy();
    if (nearest == nullptr) {
        return std::nullopt;
    }
    // Bullets leave one unit above the player's centre.
    const glm::vec3 d = nearest->position - (player->position + glm::vec3(0.0f, 1.0f, 0.0f));
    const double yaw = std::atan2(d.x, d.z) * kDegreesPerRadian;
    const double pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * kDegreesPerRadian;
    // Wraps the turn into -180 to 180 so the aim takes the short way: from yaw 170 to -170 the
    // difference is -340, plus 540 gives 200, less 180 gives 20. This holds while the difference
    // is at least -540.
    const double turnYaw = std::fmod(yaw - player->yaw + 540.0, 360.0) - 180.0;
    const double turnPitch = pitch - player->pitch;
    return glm::dvec2{-turnYaw * kPixelsPerDegree, turnPitch * kPixelsPerDegree};
}

void aimAtNearestEnemy(ScriptedInput& script, const FrameStepper& frames) {
    const std::optional<glm::dvec2> travel = cursorTravelToNearestEnemy();
    if (!travel) {
        return;
    }
    const double next = frames.time() + frames.frameTime();
    // Reaching half a frame to either side of the next tick, the span holds that one frame even if
    // rounding shifts its time slightly.
    script.moveCursor(*travel, next - frames.frameTime() / 2.0, next + frames.frameTime() / 2.0);
}
