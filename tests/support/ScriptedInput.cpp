/*
 * Answers the game's input queries from lists of timed spans, and steps the game's frames against
 * that script. Queries compare the spans with the time last given to setTime, so FrameStepper sets
 * the script's clock before it runs updateFrame. While a stepper lives, the global input points at
 * its script, which must outlive it; nested steppers have to go in reverse order for the right
 * source to come back.
 */
#include "support/ScriptedInput.h"

#include "play/FrameUpdate.h"
#include "config/Settings.h"

ScriptedInput::ScriptedInput()
    : restPosition(static_cast<double>(settings.halfScreenWidth),
                   static_cast<double>(settings.halfScreenHeight)) {}

ScriptedInput& ScriptedInput::hold(int key, double from, double to) {
    keys.push_back({key, from, to});
    return *this;
}

ScriptedInput& ScriptedInput::holdButton(int button, double from, double to) {
    buttons.push_back({button, from, to});
    return *this;
}

ScriptedInput& ScriptedInput::moveCursor(glm::dvec2 offset, double from, double to) {
    motions.push_back({offset, from, to});
    return *this;
}

ScriptedInput& ScriptedInput::holdGamepad(const GamepadState& pad, double from, double to) {
    pads.push_back({pad, from, to});
    // Set on the stored copy, so callers need not fill in connected themselves.
    pads.back().pad.connected = true;
    return *this;
}

ScriptedInput& ScriptedInput::loseFocus(double from, double to) {
    // Focus has no key code; hasFocus looks for the same 0.
    unfocused.push_back({0, from, to});
    return *this;
}

bool ScriptedInput::isDown(const std::vector<Span>& spans, int code) const {
    for (const Span& span : spans) {
        if (span.code == code && during(span.from, span.to)) {
            return true;
        }
    }
    return false;
}

bool ScriptedInput::isKeyDown(int key) {
    return isDown(keys, key);
}

bool ScriptedInput::isMouseButtonDown(int button) {
    return isDown(buttons, button);
}

glm::dvec2 ScriptedInput::cursorPosition() {
    glm::dvec2 position = restPosition;
    for (const Motion& motion : motions) {
        if (during(motion.from, motion.to)) {
            position += motion.offset;
        }
    }
    return position;
}

void ScriptedInput::setCursorPosition(glm::dvec2 position) {
    // Moving the base makes a motion span count afresh after each reset: with offset (10, 0),
    // reads lie 10 pixels right of the latest reset.
    restPosition = position;
    ++resetCount;
}

GamepadState ScriptedInput::gamepad() {
    for (auto span = pads.rbegin(); span != pads.rend(); ++span) {
        if (during(span->from, span->to)) {
            return span->pad;
        }
    }
    return {};
}

glm::dvec2 ScriptedInput::cursorCentre() {
    return glm::dvec2(static_cast<double>(settings.halfScreenWidth),
                      static_cast<double>(settings.halfScreenHeight));
}

bool ScriptedInput::hasFocus() {
    return !isDown(unfocused, 0);
}

FrameStepper::FrameStepper(ScriptedInput& script, double startTime, double frameTime)
    : script(script), previousInput(input), start(startTime), tick(frameTime), clock(startTime) {
    input = &script;
}

FrameStepper::~FrameStepper() {
    input = previousInput;
}

void FrameStepper::step() {
    ++frames;
    const double next = start + static_cast<double>(frames) * tick;
    const double dt = next - clock;
    clock = next;
    script.setTime(clock);
    updateFrame(clock, dt);
}

void FrameStepper::run(int count) {
    for (int i = 0; i < count; ++i) {
        step();
    }
}

void FrameStepper::runUntil(double time) {
    while (clock < time) {
        step();
    }
}

void FrameStepper::stepAt(double time) {
    ++frames;
    const double dt = time - clock;
    clock = time;
    // Shifts the tick origin so the next step lands one tick after time: with tick 0.5, stepAt(3)
    // as frame 3 sets start to 1.5, and frame 4 runs at 1.5 + 4 * 0.5 = 3.5.
    start = time - static_cast<double>(frames) * tick;
    script.setTime(clock);
    updateFrame(clock, dt);
}
