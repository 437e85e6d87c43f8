#include "play/Controls.h"

#include <algorithm>
#include <optional>

#include <GLFW/glfw3.h>

#include "config/Settings.h"
#include "game/GameState.h"
#include "game/Heading.h"
#include "game/Player.h"
#include "platform/InputSource.h"
#include "render/Camera.h"

namespace {

// The shipped mouse sensitivity, at which the stick turns at its own rate.
constexpr float kShippedSensitivity = 0.1f;
// The first frame spans the whole start-up; a stick held through it turns as if the frame
// had been short instead of spinning the view round many times.
constexpr float kLongestStickStep = 0.1f;

// Whether the window had the focus at the previous mouse look. The cursor's offset is only
// meaningful from a centre the game put it at itself, so the first frame after focus returns
// re-takes the centre instead of reading it.
bool lookHadFocus = true;
// The centre the cursor was last put at. When the window's size moves the centre, the cursor
// still sits at the old one, and reading it against the new one would turn the view.
std::optional<glm::dvec2> lastCentre;

using PlayerAction = void (Player::*)(float, float);

// Every active control starts play, even one whose action cannot act at this moment.
void act(PlayerAction action, float time, float dt) {
    gameState.playStarted = true;
    (player->*action)(time, dt);
}

// A press is one action at any frame rate: only the first step of its frame sees it.
bool keyActs(int key, bool firstStep) {
    return input->isKeyDown(key) && (firstStep || !input->wasKeyPressed(key));
}

bool buttonActs(int button, bool firstStep) {
    return input->isMouseButtonDown(button) && (firstStep || !input->wasMouseButtonPressed(button));
}

}  // namespace

void handleKeyboard(float time, float dt, bool firstStep) {
    if (gameState.gameOver) {
        return;
    }
    // Of each opposing pair only one is passed on, S before W and A before D; jumping and
    // firing go with anything.
    // The gamepad's directions join the keys' and follow the same pairing rules.
    const GamepadControls pad = gamepadControls(input->gamepad());
    const bool backward = keyActs(GLFW_KEY_S, firstStep) || pad.backward;
    if (backward) {
        act(&Player::tumbleBackward, time, dt);
    }
    if ((keyActs(GLFW_KEY_W, firstStep) || pad.forward) && !backward) {
        act(&Player::tumbleForward, time, dt);
    }
    const bool left = keyActs(GLFW_KEY_A, firstStep) || pad.left;
    if (left) {
        act(&Player::tumbleLeft, time, dt);
    }
    if ((keyActs(GLFW_KEY_D, firstStep) || pad.right) && !left) {
        act(&Player::tumbleRight, time, dt);
    }
    if (keyActs(GLFW_KEY_SPACE, firstStep) || pad.jump) {
        act(&Player::jump, time, dt);
    }
    if (buttonActs(GLFW_MOUSE_BUTTON_LEFT, firstStep) || pad.fire) {
        act(&Player::shoot, time, dt);
    }
}

void handleStickLook(float dt) {
    const glm::vec2 turn = gamepadControls(input->gamepad()).turn;
    if (turn == glm::vec2(0.0f)) {
        return;
    }
    // The same directions as the mouse: right lowers the yaw, down raises the pitch.
    const float degrees = kStickTurnRate * (settings.mouseSensitivity / kShippedSensitivity) *
                          std::min(dt, kLongestStickStep);
    camera->target->turn(turn.y * degrees, turn.x * degrees);
}

void resetMouseLook() {
    lookHadFocus = true;
    lastCentre.reset();
}

bool quitRequested() {
    return input->isKeyDown(GLFW_KEY_ESCAPE) || gamepadControls(input->liveGamepad()).quit;
}

void handleMouseLook() {
    Player& target = *camera->target;
    // Without the focus the pointer belongs to another window: neither read nor moved.
    const bool focused = input->hasFocus();
    const glm::dvec2 centre = input->cursorCentre();
    const bool centreMoved = lastCentre && *lastCentre != centre;
    if (focused && lookHadFocus && !centreMoved) {
        // The window may be resized between reading its centre and the cursor, whose travel
        // is held around the centre of the moment it is read: a frame that sees the centre
        // move during its reads turns nothing, as one that sees it move before them.
        const glm::dvec2 read = input->cursorPosition();
        const glm::dvec2 cursor = input->cursorCentre() == centre ? read : centre;
        // Shipped, one pixel of cursor travel turns by a tenth of a degree.
        const float degreesPerPixel = settings.mouseSensitivity;
        const float dx =
            (static_cast<float>(cursor.x) - static_cast<float>(centre.x)) * degreesPerPixel;
        float dy = (static_cast<float>(cursor.y) - static_cast<float>(centre.y)) * degreesPerPixel;
        if (settings.invertMouseY) {
            dy = -dy;
        }
        // Moving the mouse down raises the pitch (aims lower), unless inverted; moving it right
        // lowers the yaw.
        target.turn(dy, dx);
    }

    // Recomputed every frame, even without motion, so the first frame already swings the eye
    // round to the target's start heading.
    camera->offset =
        glm::vec3(headingRotation(target.yaw, target.pitch) * glm::vec4(baseCameraOffset, 0.0f));

    if (focused) {
        input->setCursorPosition(centre);
    }
    lookHadFocus = focused;
    lastCentre = centre;
}
