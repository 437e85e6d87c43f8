/*
 * Merges the keys, the d-pad and the left stick into one menu request. It keeps no state between
 * calls, so a held control is reported again at each call.
 */
#include "platform/MenuKeys.h"

#include <GLFW/glfw3.h>

#include "platform/InputSource.h"

namespace {

// The left stick steps the menus once pushed this far, as it tumbles in play.
constexpr float kStickStep = 0.5f;

bool padButton(const GamepadState& pad, int button) {
    return pad.connected && pad.buttons[static_cast<std::size_t>(button)];
}

// A disconnected pad reads as a centred stick, which passes neither step threshold.
float padAxis(const GamepadState& pad, int axis) {
    return pad.connected ? pad.axes[static_cast<std::size_t>(axis)] : 0.0f;
}

}  // namespace

MenuNavigation menuNavigation(InputSource& controls) {
    // The live pad, so that in a replay the recorded one does not steer the menus.
    const GamepadState pad = controls.liveGamepad();
    const bool shift =
        controls.isKeyDown(GLFW_KEY_LEFT_SHIFT) || controls.isKeyDown(GLFW_KEY_RIGHT_SHIFT);
    // Read once and kept, because up and down both test it and a first sticky read can use up a
    // quick tap. Shift then decides which of the two Tab asks for.
    const bool tab = controls.isKeyDown(GLFW_KEY_TAB);
    const float stickX = padAxis(pad, GLFW_GAMEPAD_AXIS_LEFT_X);
    const float stickY = padAxis(pad, GLFW_GAMEPAD_AXIS_LEFT_Y);
    MenuNavigation navigation;
    navigation.up = controls.isKeyDown(GLFW_KEY_UP) || (tab && shift) ||
                    padButton(pad, GLFW_GAMEPAD_BUTTON_DPAD_UP) || stickY < -kStickStep;
    navigation.down = controls.isKeyDown(GLFW_KEY_DOWN) || (tab && !shift) ||
                      padButton(pad, GLFW_GAMEPAD_BUTTON_DPAD_DOWN) || stickY > kStickStep;
    navigation.left = controls.isKeyDown(GLFW_KEY_LEFT) ||
                      padButton(pad, GLFW_GAMEPAD_BUTTON_DPAD_LEFT) || stickX < -kStickStep;
    navigation.right = controls.isKeyDown(GLFW_KEY_RIGHT) ||
                       padButton(pad, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT) || stickX > kStickStep;
    navigation.activate = controls.isKeyDown(GLFW_KEY_ENTER) ||
                          controls.isKeyDown(GLFW_KEY_KP_ENTER) ||
                          padButton(pad, GLFW_GAMEPAD_BUTTON_A);
    navigation.back =
        controls.isKeyDown(GLFW_KEY_BACKSPACE) || padButton(pad, GLFW_GAMEPAD_BUTTON_B);
    return navigation;
}
