/*
 * Packs the live controls into a demo frame and answers the game's input reads from such a frame.
 * A key or button is stored as a bit at its place in demoKeys() or demoButtons(), and a read looks
 * up the same place again. capture() leaves `current` as it was, so a captured frame takes effect
 * only once play() has been given it. Until the first play(), reads of recorded controls see a
 * default frame with nothing held.
 */
#include "demo/DemoInput.h"

#include <optional>

#include "config/Settings.h"

namespace {

// Whether the control is one a demo records, and if so whether the frame has it down.
std::optional<bool> recordedDown(std::uint32_t bits, const std::vector<DemoControl>& table,
                                 int code) {
    // The index in the table is the bit number: the entry at index 2 is tested with mask 4, so
    // bits of 5 (binary 101) have it down and the entry at index 1 up.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].code == code) {
            return (bits & (1u << i)) != 0;
        }
    }
    return std::nullopt;
}

template <typename IsDown>
std::uint32_t downBits(const std::vector<DemoControl>& table, IsDown isDown) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        bits |= isDown(table[i].code) ? 1u << i : 0u;
    }
    return bits;
}

std::optional<DemoGamepad> recordedGamepad(const GamepadState& state) {
    if (!state.connected) {
        return std::nullopt;
    }
    DemoGamepad pad;
    pad.axes = state.axes;
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        pad.buttons |= state.buttons[i] ? static_cast<std::uint16_t>(1u << i) : 0u;
    }
    return pad;
}

}  // namespace

DemoInput::DemoInput(InputSource* live)
    : live(live),
      restPosition(static_cast<double>(settings.halfScreenWidth),
                   static_cast<double>(settings.halfScreenHeight)) {}

FrameControls DemoInput::capture(double time) const {
    FrameControls frame;
    frame.time = time;
    frame.keys = downBits(demoKeys(), [this](int code) { return live->isKeyDown(code); });
    frame.buttons =
        downBits(demoButtons(), [this](int code) { return live->isMouseButtonDown(code); });
    frame.pressedKeys =
        downBits(demoKeys(), [this](int code) { return live->wasKeyPressed(code); });
    frame.pressedButtons =
        downBits(demoButtons(), [this](int code) { return live->wasMouseButtonPressed(code); });
    // With the cursor put at (640, 360) and now at (637, 361.5), the offset is (-3, 1.5); a replay
    // resting at (960, 540) then reads (957, 541.5).
    frame.cursorOffset = live->cursorPosition() - restPosition;
    frame.focused = live->hasFocus();
    frame.gamepad = recordedGamepad(live->gamepad());
    return frame;
}

bool DemoInput::isKeyDown(int key) {
    // This tests whether the key is in the table, not whether it is down: a recorded key that is
    // up returns false here and never falls through to the live keyboard.
    if (const std::optional<bool> down = recordedDown(current.keys, demoKeys(), key)) {
        return *down;
    }
    // Keys the simulation never reads (Escape) stay live.
    return live != nullptr && live->isKeyDown(key);
}

bool DemoInput::isMouseButtonDown(int button) {
    return recordedDown(current.buttons, demoButtons(), button).value_or(false);
}

bool DemoInput::wasKeyPressed(int key) {
    return recordedDown(current.pressedKeys, demoKeys(), key).value_or(false);
}

bool DemoInput::wasMouseButtonPressed(int button) {
    return recordedDown(current.pressedButtons, demoButtons(), button).value_or(false);
}

glm::dvec2 DemoInput::cursorPosition() {
    return restPosition + current.cursorOffset;
}

void DemoInput::setCursorPosition(glm::dvec2 position) {
    // Stored even without live controls, because cursorPosition() adds the frame's offset to it.
    restPosition = position;
    if (live != nullptr) {
        live->setCursorPosition(position);
    }
}

GamepadState DemoInput::gamepad() {
    GamepadState state;
    if (!current.gamepad) {
        return state;
    }
    state.connected = true;
    state.axes = current.gamepad->axes;
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        state.buttons[i] = (current.gamepad->buttons & (1u << i)) != 0;
    }
    return state;
}

GamepadState DemoInput::liveGamepad() {
    return live != nullptr ? live->liveGamepad() : GamepadState{};
}

bool DemoInput::hasFocus() {
    return current.focused;
}
