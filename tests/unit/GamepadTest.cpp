/*
 * Checks how a snapshot of a gamepad becomes game controls, with no device needed. The table
 * describes a pad by its moved axes and pressed buttons, padOf turns that into a GamepadState,
 * gamepadControls converts it, and lettersOf folds the resulting flags into one string to compare.
 * The turn vector has no letter, so the last two tests compare it on its own.
 */
#include "platform/Gamepad.h"

#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

// A connected pad at rest with some axes moved and some buttons pressed.
struct PadCase {
    std::string name;
    // Pairs of GLFW axis index and value; an axis not listed keeps the value GamepadState starts
    // with.
    std::vector<std::pair<int, float>> axes;
    std::vector<int> buttons;
    // Expected controls, as the letters of the keyboard controls they stand for: W A S D,
    // J(ump), F(ire), P(ause), Q(uit).
    std::string controls;
};

// The indices go straight into the arrays, so a case may name only real GLFW axes and buttons.
GamepadState padOf(const PadCase& c) {
    GamepadState pad;
    pad.connected = true;
    for (const auto& [axis, value] : c.axes) {
        pad.axes[static_cast<std::size_t>(axis)] = value;
    }
    for (const int button : c.buttons) {
        pad.buttons[static_cast<std::size_t>(button)] = true;
    }
    return pad;
}

std::string lettersOf(const GamepadControls& controls) {
    std::string letters;
    // The letters come out in this order whatever the order of the inputs, so expected strings
    // must follow it: stick down, trigger and A together read "SJF".
    const std::pair<bool, char> flags[] = {
        {controls.forward, 'W'}, {controls.left, 'A'}, {controls.backward, 'S'},
        {controls.right, 'D'},   {controls.jump, 'J'}, {controls.fire, 'F'},
        {controls.pause, 'P'},   {controls.quit, 'Q'},
    };
    for (const auto& [on, letter] : flags) {
        if (on) {
            letters += letter;
        }
    }
    return letters;
}

TEST(Gamepad, SticksTriggersAndButtonsBecomeControls) {
    constexpr int kLeftX = GLFW_GAMEPAD_AXIS_LEFT_X;
    constexpr int kLeftY = GLFW_GAMEPAD_AXIS_LEFT_Y;
    constexpr int kTrigger = GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER;
    // GLFW reports stick up as -1 and triggers from -1 to 1, so 0 is half-way. The dead-zone row
    // has length 0.52, more than the 0.5 that gives "D", yet gives nothing: each axis is judged by
    // itself.
    const PadCase cases[] = {
        {"at rest", {}, {}, ""},
        {"left stick up", {{kLeftY, -1.0f}}, {}, "W"},
        {"left stick down", {{kLeftY, 1.0f}}, {}, "S"},
        {"left stick left", {{kLeftX, -0.9f}}, {}, "A"},
        {"left stick right", {{kLeftX, 0.5f}}, {}, "D"},
        {"diagonal up-left", {{kLeftX, -0.7f}, {kLeftY, -0.7f}}, {}, "WA"},
        {"inside the dead zone", {{kLeftX, 0.35f}, {kLeftY, -0.39f}}, {}, ""},
        {"left trigger does nothing", {{GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 1.0f}}, {}, ""},
        {"right trigger a little", {{kTrigger, -0.2f}}, {}, ""},
        {"right trigger past half-way", {{kTrigger, 0.2f}}, {}, "F"},
        {"right shoulder", {}, {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER}, "F"},
        {"left shoulder does nothing", {}, {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER}, ""},
        {"A", {}, {GLFW_GAMEPAD_BUTTON_A}, "J"},
        {"B does nothing", {}, {GLFW_GAMEPAD_BUTTON_B}, ""},
        {"Start", {}, {GLFW_GAMEPAD_BUTTON_START}, "P"},
        {"Back", {}, {GLFW_GAMEPAD_BUTTON_BACK}, "Q"},
        {"all at once", {{kLeftY, 1.0f}, {kTrigger, 1.0f}}, {GLFW_GAMEPAD_BUTTON_A}, "SJF"},
    };
    for (const PadCase& c : cases) {
        EXPECT_EQ(lettersOf(gamepadControls(padOf(c))), c.controls) << c.name;
    }
}

TEST(Gamepad, DisconnectedPadAsksForNothing) {
    GamepadState pad =
        padOf({"",
               {{GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f}, {GLFW_GAMEPAD_AXIS_RIGHT_X, 1.0f}},
               {GLFW_GAMEPAD_BUTTON_A, GLFW_GAMEPAD_BUTTON_BACK},
               ""});
    // Cleared only now because padOf sets it; the deflected sticks and pressed buttons stay, so
    // the flag alone must silence them.
    pad.connected = false;
    const GamepadControls controls = gamepadControls(pad);
    EXPECT_EQ(lettersOf(controls), "");
    EXPECT_EQ(controls.turn, glm::vec2(0.0f));
}

TEST(Gamepad, RightStickTurnsFromNothingAtTheDeadZoneToFullAtTheRim) {
    const struct {
        glm::vec2 stick;
        glm::vec2 turn;
    } cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.1f, 0.1f}, {0.0f, 0.0f}},  // length 0.14: still inside
        {{kTurnDeadZone, 0.0f}, {0.0f, 0.0f}},
        {{1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, -1.0f}, {0.0f, -1.0f}},
        {{(1.0f + kTurnDeadZone) / 2.0f, 0.0f}, {0.5f, 0.0f}},
        // A pad that reports past the rim turns no faster than full deflection.
        {{1.0f, 1.0f}, {0.7071f, 0.7071f}},
    };
    // Between dead zone d and rim the turn is rescaled: a stick at (1 + d) / 2 gives ((1 + d) / 2
    // - d) / (1 - d) = 0.5. The stick at (1, 1) has length 1.414 and is cut to length 1, 0.7071 on
    // each axis.
    for (const auto& c : cases) {
        GamepadState pad;
        pad.connected = true;
        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = c.stick.x;
        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = c.stick.y;
        const glm::vec2 turn = gamepadControls(pad).turn;
        EXPECT_NEAR(turn.x, c.turn.x, 1e-4f) << c.stick.x << ", " << c.stick.y;
        EXPECT_NEAR(turn.y, c.turn.y, 1e-4f) << c.stick.x << ", " << c.stick.y;
    }
}

}  // namespace
