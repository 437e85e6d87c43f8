#include "app/Controls.h"

#include <GLFW/glfw3.h>

#include "app/InputSource.h"
#include "app/Settings.h"
#include "game/GameState.h"
#include "game/Heading.h"
#include "game/Player.h"
#include "render/Camera.h"

InputSource* input = nullptr;

namespace {

// One pixel of cursor travel turns by a tenth of a degree.
constexpr float kDegreesPerPixel = 0.1f;

using PlayerAction = void (Player::*)(float, float);

// Every active control starts play, even one whose action cannot act at this moment.
void act(PlayerAction action, float time, float dt) {
    gameState.playStarted = true;
    (player->*action)(time, dt);
}

}  // namespace

void handleKeyboard(float time, float dt) {
    if (gameState.gameOver) {
        return;
    }
    // Of each opposing pair only one is passed on, S before W and A before D; jumping and
    // firing go with anything.
    const bool backward = input->isKeyDown(GLFW_KEY_S);
    if (backward) {
        act(&Player::tumbleBackward, time, dt);
    }
    if (input->isKeyDown(GLFW_KEY_W) && !backward) {
        act(&Player::tumbleForward, time, dt);
    }
    const bool left = input->isKeyDown(GLFW_KEY_A);
    if (left) {
        act(&Player::tumbleLeft, time, dt);
    }
    if (input->isKeyDown(GLFW_KEY_D) && !left) {
        act(&Player::tumbleRight, time, dt);
    }
    if (input->isKeyDown(GLFW_KEY_SPACE)) {
        act(&Player::jump, time, dt);
    }
    if (input->isMouseButtonDown(GLFW_MOUSE_BUTTON_LEFT)) {
        act(&Player::shoot, time, dt);
    }
}

void handleMouseLook() {
    const glm::dvec2 cursor = input->cursorPosition();
    const float dx = (static_cast<float>(cursor.x) - settings.halfScreenWidth) * kDegreesPerPixel;
    const float dy = (static_cast<float>(cursor.y) - settings.halfScreenHeight) * kDegreesPerPixel;
    // Moving the mouse down raises the pitch (aims lower); moving it right lowers the yaw.
    Player& target = *camera->target;
    target.turn(dy, dx);

    // Recomputed every frame, even without motion, so the first frame already swings the eye
    // round to the target's start heading.
    camera->offset =
        glm::vec3(headingRotation(target.yaw, target.pitch) * glm::vec4(baseCameraOffset, 0.0f));

    input->setCursorPosition(glm::dvec2(static_cast<double>(settings.halfScreenWidth),
                                        static_cast<double>(settings.halfScreenHeight)));
}
