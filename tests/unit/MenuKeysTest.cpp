/*
 * Runs a table of held keys and gamepad states through menuNavigation and compares each result
 * with the expected step. Every case gets its own ScriptedInput, filled with holds that last from
 * 0 to 1 second and read at 0.5, so no held key or button carries over into the next case. An
 * expected value written as empty braces means that the input must not step the menus at all.
 */
#include "platform/MenuKeys.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "support/ProcessState.h"
#include "support/ScriptedInput.h"

namespace {

// Builds a connected pad with at most one button down and one axis moved. A negative index skips
// that part, so padWith(-1, GLFW_GAMEPAD_AXIS_LEFT_Y, -0.9f) tilts a stick without pressing
// anything.
GamepadState padWith(int button, int axis = -1, float value = 0.0f) {
    GamepadState pad;
    pad.connected = true;
    if (button >= 0) {
        pad.buttons[static_cast<std::size_t>(button)] = true;
    }
    if (axis >= 0) {
        pad.axes[static_cast<std::size_t>(axis)] = value;
    }
    return pad;
}

// The keys and the pad step the menus alike; Escape is none of their steps (it quits), nor
// are the keys the game plays with.
TEST(MenuKeys, KeysAndPadStepTheMenusAlike) {
    resetProcessState();
    const struct {
        const char* what;
        std::vector<int> keys;
        GamepadState pad;
        MenuNavigation expected;
    } cases[] = {
        {"nothing", {}, {}, {}},
        {"up arrow", {GLFW_KEY_UP}, {}, {.up = true}},
        {"Tab", {GLFW_KEY_TAB}, {}, {.down = true}},
        {"Shift+Tab", {GLFW_KEY_TAB, GLFW_KEY_LEFT_SHIFT}, {}, {.up = true}},
        {"right arrow", {GLFW_KEY_RIGHT}, {}, {.right = true}},
        {"Enter", {GLFW_KEY_ENTER}, {}, {.activate = true}},
        {"keypad Enter", {GLFW_KEY_KP_ENTER}, {}, {.activate = true}},
        {"Backspace", {GLFW_KEY_BACKSPACE}, {}, {.back = true}},
        {"Escape quits instead", {GLFW_KEY_ESCAPE}, {}, {}},
        {"W, Space play instead", {GLFW_KEY_W, GLFW_KEY_SPACE}, {}, {}},
        {"d-pad left", {}, padWith(GLFW_GAMEPAD_BUTTON_DPAD_LEFT), {.left = true}},
        {"d-pad down", {}, padWith(GLFW_GAMEPAD_BUTTON_DPAD_DOWN), {.down = true}},
        {"stick up", {}, padWith(-1, GLFW_GAMEPAD_AXIS_LEFT_Y, -0.9f), {.up = true}},
        {"stick resting slightly off", {}, padWith(-1, GLFW_GAMEPAD_AXIS_LEFT_X, 0.3f), {}},
        {"A", {}, padWith(GLFW_GAMEPAD_BUTTON_A), {.activate = true}},
        {"B", {}, padWith(GLFW_GAMEPAD_BUTTON_B), {.back = true}},
        {"Start pauses instead", {}, padWith(GLFW_GAMEPAD_BUTTON_START), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedInput script;
        for (const int key : c.keys) {
            script.hold(key, 0.0, 1.0);
        }
        // The keyboard cases pass a default pad, while padWith marks its own as connected, and
        // only a connected one is scripted.
        if (c.pad.connected) {
            script.holdGamepad(c.pad, 0.0, 1.0);
        }
        script.setTime(0.5);
        EXPECT_EQ(menuNavigation(script), c.expected);
    }
}

}  // namespace
