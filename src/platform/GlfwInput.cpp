/*
 * Takes a snapshot of the controls once a frame and answers the game's questions from it.
 * readDevices refreshes the focus, the polled keys and buttons and the pad; the queries then read
 * those copies, while other keys and the cursor are asked of GLFW at each call. Fullscreen presses
 * take a separate path: a key callback counts them and takeFullscreenToggle hands them out one at
 * a time.
 */
#include "platform/GlfwInput.h"

#include <GLFW/glfw3.h>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "platform/CursorReach.h"

namespace {

// Presses of the fullscreen keys not yet taken by the main loop. The game has one window.
int pendingFullscreenToggles = 0;
// Whoever listened to keys before us (a user interface library) still hears every key.
GLFWkeyfun previousKeyCallback = nullptr;

void onKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    if (action == GLFW_PRESS &&
        (key == GLFW_KEY_F11 || (key == GLFW_KEY_ENTER && (mods & GLFW_MOD_ALT) != 0))) {
        ++pendingFullscreenToggles;
    }
    if (previousKeyCallback != nullptr) {
        previousKeyCallback(window, key, scancode, action, mods);
    }
}

}  // namespace

GlfwInput::GlfwInput(GLFWwindow* window)
    : window(window),
      keys{{{GLFW_KEY_W, {}},
            {GLFW_KEY_A, {}},
            {GLFW_KEY_S, {}},
            {GLFW_KEY_D, {}},
            {GLFW_KEY_SPACE, {}}}},
      buttons{{{GLFW_MOUSE_BUTTON_LEFT, {}},
               {GLFW_MOUSE_BUTTON_RIGHT, {}},
               {GLFW_MOUSE_BUTTON_MIDDLE, {}}}},
      focused(glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE) {
    // Sticky mode makes GLFW keep a press until it is read once, which the paired reads in
    // readDevices rely on.
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
    // GLFW holds one key callback per window and returns the one it replaces, so onKey has to pass
    // events on itself.
    previousKeyCallback = glfwSetKeyCallback(window, onKey);
}

bool GlfwInput::takeFullscreenToggle() {
    if (pendingFullscreenToggles == 0) {
        return false;
    }
    --pendingFullscreenToggles;
    return true;
}

bool GlfwInput::isKeyDown(int key) {
    if (const PolledControl* polled = polledKey(key)) {
        return polled->isDown();
    }
    // This read uses up a sticky press, so asking again for the same key in one frame can find a
    // quick tap gone.
    return physicalDown(key, false);
}

bool GlfwInput::isMouseButtonDown(int button) {
    if (const PolledControl* polled = polledButton(button)) {
        return polled->isDown();
    }
    return physicalDown(button, true);
}

// The binding is looked up at each call and may cross devices: a control shipped on a key can be
// bound to a mouse button, so the chosen device picks the GLFW call. A code that no control ships
// with is read as it stands.
bool GlfwInput::physicalDown(int code, bool mouseButton) const {
    for (const BoundControl& control : boundControls()) {
        if (control.played.code == code && control.played.mouseButton == mouseButton) {
            const KeyName chosen = chosenKey(settings, control);
            return chosen.mouseButton ? glfwGetMouseButton(window, chosen.code) == GLFW_PRESS
                                      : glfwGetKey(window, chosen.code) == GLFW_PRESS;
        }
    }
    return mouseButton ? glfwGetMouseButton(window, code) == GLFW_PRESS
                       : glfwGetKey(window, code) == GLFW_PRESS;
}

// A key outside the polled set reports no press, since no earlier state is kept to compare it
// with.
bool GlfwInput::wasKeyPressed(int key) {
    const PolledControl* polled = polledKey(key);
    return polled != nullptr && polled->wasPressed();
}

bool GlfwInput::wasMouseButtonPressed(int button) {
    const PolledControl* polled = polledButton(button);
    return polled != nullptr && polled->wasPressed();
}

const PolledControl* GlfwInput::polledKey(int key) const {
    for (const Polled& polled : keys) {
        if (polled.code == key) {
            return &polled.control;
        }
    }
    return nullptr;
}

const PolledControl* GlfwInput::polledButton(int button) const {
    for (const Polled& polled : buttons) {
        if (polled.code == button) {
            return &polled.control;
        }
    }
    return nullptr;
}

glm::dvec2 GlfwInput::cursorPosition() {
    glm::dvec2 position;
    glfwGetCursorPos(window, &position.x, &position.y);
    return withinWindowReach(position, cursorCentre());
}

void GlfwInput::setCursorPosition(glm::dvec2 position) {
    glfwSetCursorPos(window, position.x, position.y);
}

GamepadState GlfwInput::gamepad() {
    return pad;
}

void GlfwInput::readDevices() {
    focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE;
    // The first read takes the sticky press and clears it, so the second reads the key as it
    // is now.
    for (Polled& key : keys) {
        // Held in a variable because C++ leaves the evaluation order of arguments open, and the
        // sticky read must come first. A tap between two polls reads true, then false, and still
        // counts as one press.
        const bool sticky = physicalDown(key.code, false);
        key.control.read(sticky, physicalDown(key.code, false));
    }
    for (Polled& button : buttons) {
        const bool sticky = physicalDown(button.code, true);
        button.control.read(sticky, physicalDown(button.code, true));
    }
    // Cleared before the focus test, so that losing the focus or unplugging the pad leaves no
    // button held from the last frame.
    pad = GamepadState{};
    // A gamepad is readable from every window; the game listens to it only with the focus,
    // as it does to the keyboard.
    if (!focused) {
        return;
    }
    // GLFW's built-in mappings turn any known controller into the same layout; the first
    // one that has a mapping plays.
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        GLFWgamepadstate state;
        if (glfwJoystickIsGamepad(joystick) == GLFW_TRUE &&
            glfwGetGamepadState(joystick, &state) == GLFW_TRUE) {
            pad.connected = true;
            for (std::size_t axis = 0; axis < pad.axes.size(); ++axis) {
                pad.axes[axis] = state.axes[axis];
            }
            for (std::size_t button = 0; button < pad.buttons.size(); ++button) {
                pad.buttons[button] = state.buttons[button] == GLFW_PRESS;
            }
            return;
        }
    }
}

bool GlfwInput::hasFocus() {
    return focused;
}

glm::dvec2 GlfwInput::cursorCentre() {
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window, &width, &height);
    // Converted to double before halving, so an odd size keeps its half pixel: 801 wide gives
    // 400.5.
    return glm::dvec2(width, height) * 0.5;
}
