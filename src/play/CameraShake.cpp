#include "play/CameraShake.h"

#include <cmath>

#include "game/GameEvents.h"
#include "game/ModelInstance.h"
#include "render/Camera.h"

namespace {

// Three unrelated frequencies, one per axis, so the shake wanders rather than swinging along
// a line. Several swings fit in its 0.3 s.
constexpr float kTwoPi = 6.2831853f;
const glm::vec3 kShakeHertz{17.0f, 23.0f, 13.0f};
const glm::vec3 kShakePhase{0.0f, 1.3f, 2.6f};

}  // namespace

bool shakesCamera(const GameEvent& event) {
    // The last life ends the game instead of being counted lost, so both mean a life lost.
    return event.who == Role::Player &&
           (event.kind == GameEventKind::LifeLost || event.kind == GameEventKind::GameOver);
}

glm::vec3 shakeOffset(float seconds) {
    if (seconds < 0.0f || seconds >= kShakeSeconds) {
        return glm::vec3(0.0f);
    }
    // The reach falls off with the square of the time left, so the shake settles softly.
    const float left = 1.0f - seconds / kShakeSeconds;
    const float reach = kShakeReach * left * left;
    const glm::vec3 angle = kTwoPi * kShakeHertz * seconds + kShakePhase;
    return reach * glm::vec3(std::sin(angle.x), std::sin(angle.y), std::sin(angle.z));
}

void shakeCamera(const std::vector<GameEvent>& events, float time, bool enabled) {
    if (!enabled) {
        camera->shakeStart.reset();
        camera->shake = glm::vec3(0.0f);
        return;
    }
    for (const GameEvent& event : events) {
        if (shakesCamera(event)) {
            camera->shakeStart = time;
        }
    }
    camera->shake = camera->shakeStart ? shakeOffset(time - *camera->shakeStart) : glm::vec3(0.0f);
}
