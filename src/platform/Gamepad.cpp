/*
 * Turns one raw pad reading into a frame's requests, keeping nothing between calls. The left stick
 * becomes four on/off directions, while the right stick stays analogue behind its dead zone.
 */
#include "platform/Gamepad.h"

#include <algorithm>

#include <GLFW/glfw3.h>
#include <glm/geometric.hpp>

namespace {

glm::vec2 stick(const GamepadState& pad, int xAxis, int yAxis) {
    return {pad.axes[static_cast<std::size_t>(xAxis)], pad.axes[static_cast<std::size_t>(yAxis)]};
}

bool pressed(const GamepadState& pad, int button) {
    return pad.buttons[static_cast<std::size_t>(button)];
}

// Radial, so a diagonal turns as readily as a straight push; rescaled, so leaving the dead
// zone starts turning from nothing instead of jumping to its edge's speed.
glm::vec2 outsideDeadZone(glm::vec2 deflection, float deadZone) {
    const float length = glm::length(deflection);
    // Also catches a stick exactly at rest, whose zero length would otherwise be the divisor
    // below.
    if (length <= deadZone) {
        return glm::vec2(0.0f);
    }
    // With a dead zone of 0.15, a length of 0.575 gives 0.425 / 0.85 = 0.5. A push into a corner
    // can be longer than 1, hence the cap.
    const float scaled = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return deflection * (scaled / length);
}

}  // namespace

GamepadControls gamepadControls(const GamepadState& pad) {
    GamepadControls controls;
    if (!pad.connected) {
        return controls;
    }
    const glm::vec2 move = stick(pad, GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y);
    // Each axis is tested by itself, so a diagonal push can ask for two directions.
    controls.forward = move.y < -kTumbleDeadZone;
    controls.backward = move.y > kTumbleDeadZone;
    controls.left = move.x < -kTumbleDeadZone;
    controls.right = move.x > kTumbleDeadZone;
    controls.turn = outsideDeadZone(
        stick(pad, GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y), kTurnDeadZone);
    controls.jump = pressed(pad, GLFW_GAMEPAD_BUTTON_A);
    controls.fire = pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > 0.0f ||
                    pressed(pad, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
    controls.pause = pressed(pad, GLFW_GAMEPAD_BUTTON_START);
    controls.quit = pressed(pad, GLFW_GAMEPAD_BUTTON_BACK);
    return controls;
}
