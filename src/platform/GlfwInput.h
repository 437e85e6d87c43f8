#pragma once

#include <array>

#include "platform/InputSource.h"
#include "platform/PolledControl.h"

struct GLFWwindow;

// The controls of the real game: polled from GLFW after the main loop's event poll. Keys and
// mouse buttons are sticky: a press released again before the next poll still reads as down
// once, so a quick tap is never lost between two frames. The player's controls are read once
// a frame and tell a press from a hold (PolledControl).
//
// A control the player bound to another key or button (config/KeyBindings.h) still answers
// for its shipped key: with Jump on J, isKeyDown(GLFW_KEY_SPACE) reads J. So everything after
// the window, demos included, knows controls, not keys.
class GlfwInput : public InputSource {
public:
    explicit GlfwInput(GLFWwindow* window);

    bool isKeyDown(int key) override;
    bool isMouseButtonDown(int button) override;
    bool wasKeyPressed(int key) override;
    bool wasMouseButtonPressed(int button) override;
    glm::dvec2 cursorPosition() override;
    void setCursorPosition(glm::dvec2 position) override;
    GamepadState gamepad() override;
    bool hasFocus() override;
    // The middle of the window at its current size, so a resized window turns about its
    // own centre.
    glm::dvec2 cursorCentre() override;

    // Reads the focus, the player's keys and buttons and the gamepad once, right after the loop's
    // event poll: every control read of the frame, sub-steps included, then sees the same state
    // without asking the window system (a round trip to the X server for the focus) or the devices
    // again.
    void readDevices();

    // Whether F11 or Alt+Enter went down since the last call. Counted from key events, so
    // that two presses in quick succession are two toggles, and a held key only one.
    bool takeFullscreenToggle();

private:
    struct Polled {
        int code;
        PolledControl control;
    };

    // Whether the key or button the player chose for the shipped `code` is down now.
    bool physicalDown(int code, bool mouseButton) const;

    const PolledControl* polledKey(int key) const;
    const PolledControl* polledButton(int button) const;

    GLFWwindow* window;
    // The keys and buttons the frame update reads; other keys are asked of GLFW directly.
    std::array<Polled, 5> keys;
    std::array<Polled, 3> buttons;
    bool focused;
    GamepadState pad;
};
