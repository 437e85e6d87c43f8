#pragma once

#include <glm/vec2.hpp>

#include "platform/Gamepad.h"

// Where the controls come from: GLFW in the game, a script in tests, benchmarks and replays.
// Key and button codes are GLFW's.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual bool isKeyDown(int key) = 0;
    virtual bool isMouseButtonDown(int button) = 0;
    // Whether a key or button reported down went down since the previous frame rather than
    // being held through it. The frame update acts on such a press once, in the first of the
    // frame's simulation steps, and on a held control in every step. A source that cannot
    // tell reports every control held.
    virtual bool wasKeyPressed(int) { return false; }
    virtual bool wasMouseButtonPressed(int) { return false; }
    // Window coordinates, y growing downwards.
    virtual glm::dvec2 cursorPosition() = 0;
    virtual void setCursorPosition(glm::dvec2 position) = 0;
    // The first connected gamepad; a source without one reports none connected.
    virtual GamepadState gamepad() { return {}; }
    // The gamepad in the player's hands now, which pause and quit read. The same as gamepad()
    // but in a replay, whose gamepad() is the recorded one: a recorded Start or Back must not
    // pause or end the replay.
    virtual GamepadState liveGamepad() { return gamepad(); }
    // Whether the game's window has the keyboard focus; mouse look only runs while it has.
    virtual bool hasFocus() { return true; }
    // Where mouse look keeps the cursor, in window coordinates: the middle of the window.
    virtual glm::dvec2 cursorCentre() = 0;
};

// Set at start-up; the controls read through it every frame.
extern InputSource* input;
