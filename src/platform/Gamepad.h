#pragma once

#include <array>

#include <glm/vec2.hpp>

// One gamepad as GLFW's gamepad API reports it, indexed by GLFW's GLFW_GAMEPAD_AXIS_* and
// GLFW_GAMEPAD_BUTTON_* codes. Sticks run from -1 to 1 with y growing downwards; triggers
// rest at -1 and are fully pulled at 1.
struct GamepadState {
    bool connected = false;
    std::array<float, 6> axes{0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f};
    std::array<bool, 15> buttons{};
};

// What a gamepad asks of the game in one frame.
struct GamepadControls {
    bool forward = false;
    bool backward = false;
    bool left = false;
    bool right = false;
    bool jump = false;
    bool fire = false;
    bool pause = false;
    bool quit = false;
    // The right stick past its dead zone, rescaled so that turning starts from 0 at the
    // dead zone's edge and reaches 1 at full deflection; x right, y down.
    glm::vec2 turn{0.0f};
};

// A stick axis must pass this far from rest before the left stick tumbles, so a worn stick
// resting slightly off centre does not walk the player.
inline constexpr float kTumbleDeadZone = 0.4f;
// The right stick's radial dead zone.
inline constexpr float kTurnDeadZone = 0.15f;
// Degrees a second at full deflection of the right stick.
inline constexpr float kStickTurnRate = 150.0f;

// The left stick tumbles in its W/A/S/D directions, the right stick turns, A jumps, the right
// trigger (pulled past half-way) or the right shoulder fires, Start pauses and Back quits.
// A disconnected pad asks for nothing.
GamepadControls gamepadControls(const GamepadState& pad);
