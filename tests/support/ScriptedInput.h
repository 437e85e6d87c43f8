#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/InputSource.h"

// Controls read from a script of timed states instead of a window, so tests, benchmarks and
// replays can play whole games deterministically. Codes are GLFW's (GLFW_KEY_W,
// GLFW_MOUSE_BUTTON_LEFT, ...). Spans are half-open: a control held from `from` to `to` is
// down at every time t with from <= t < to. The script reads its state at the time given to
// setTime; FrameStepper moves it along with the frames.
//
//     ScriptedInput script;
//     script.hold(GLFW_KEY_W, 0.0, 1.0).holdButton(GLFW_MOUSE_BUTTON_LEFT, 0.5, 0.6);
//     FrameStepper frames(script);
//     frames.run(120);
class ScriptedInput : public InputSource {
public:
    // The cursor starts at the window centre of the current settings, where the game's
    // window puts it.
    ScriptedInput();

    ScriptedInput& hold(int key, double from, double to);
    ScriptedInput& holdButton(int button, double from, double to);
    // While the span lasts, every cursor read finds the cursor `offset` pixels away from
    // where the game last put it: the mouse moves that far in each frame. Offsets of
    // overlapping spans add up.
    ScriptedInput& moveCursor(glm::dvec2 offset, double from, double to);
    // A connected gamepad in this state while the span lasts; the latest span given wins
    // where spans overlap. Outside every span no gamepad is connected.
    ScriptedInput& holdGamepad(const GamepadState& pad, double from, double to);
    // The window lacks the focus while the span lasts.
    ScriptedInput& loseFocus(double from, double to);

    void setTime(double time) { now = time; }
    double time() const { return now; }

    bool isKeyDown(int key) override;
    bool isMouseButtonDown(int button) override;
    glm::dvec2 cursorPosition() override;
    // Where the game puts the cursor; later reads start from there.
    void setCursorPosition(glm::dvec2 position) override;
    GamepadState gamepad() override;
    bool hasFocus() override;
    // The middle of a window of the current settings' size.
    glm::dvec2 cursorCentre() override;

    // What the game did with the cursor: how often it was put back, and where last.
    std::int64_t cursorResetCount() const { return resetCount; }
    glm::dvec2 lastCursorReset() const { return restPosition; }

private:
    struct Span {
        int code;
        double from;
        double to;
    };
    struct Motion {
        glm::dvec2 offset;
        double from;
        double to;
    };

    struct PadSpan {
        GamepadState pad;
        double from;
        double to;
    };

    bool isDown(const std::vector<Span>& spans, int code) const;
    bool during(double from, double to) const { return from <= now && now < to; }

    std::vector<Span> keys;
    std::vector<Span> buttons;
    std::vector<Motion> motions;
    std::vector<PadSpan> pads;
    std::vector<Span> unfocused;
    double now = 0.0;
    glm::dvec2 restPosition;
    std::int64_t resetCount = 0;
};

// Runs updateFrame the way the main loop does, frame after frame at a fixed frame time, with
// the script's clock following. Frame n (counting from 1) runs at startTime + n * frameTime
// with dt = frameTime, computed from n so that long runs do not drift. While it exists the
// script is the game's `input`; the previous source comes back when it is destroyed.
class FrameStepper {
public:
    static constexpr double kSixtyHertz = 1.0 / 60.0;

    explicit FrameStepper(ScriptedInput& script, double startTime = 0.0,
                          double frameTime = kSixtyHertz);
    ~FrameStepper();
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    // One frame at the next tick.
    void step();
    void run(int frames);
    // Frames until the clock has reached `time` (the last one runs at or just after it).
    void runUntil(double time);
    // One frame at an arbitrary later time, with dt the time since the previous frame (a
    // long frame, a hitch). The fixed ticks continue from there.
    void stepAt(double time);

    double time() const { return clock; }
    std::int64_t frameCount() const { return frames; }
    double frameTime() const { return tick; }

private:
    ScriptedInput& script;
    InputSource* previousInput;
    double start;
    double tick;
    double clock;
    std::int64_t frames = 0;
};
