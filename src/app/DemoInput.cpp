/*
 * Packs live input into one record per frame and answers input queries from such a record. Both
 * directions number the controls by their place in the demoKeys and demoButtons tables, so a
 * record reads back correctly only with the same table order.
 */
#include "app/DemoInput.h"

#include "app/Settings.h"

namespace {

// Bit i stands for table entry i: a code at index 2 has the mask 1u << 2 = 4, so bits of 5 (binary
// 101) report it as down. A code that is not in the table reads as up.
bool isDown(std::uint32_t bits, const std::vector<DemoControl>& table, int code) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].code == code) {
            return (bits & (1u << i)) != 0;
        }
    }
    return false;
}

template <typename IsDown>
std::uint32_t downBits(const std::vector<DemoControl>& table, IsDown isDown) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        bits |= isDown(table[i].code) ? 1u << i : 0u;
    }
    return bits;
}

}  // namespace

DemoInput::DemoInput(InputSource* cursorSink)
    : cursorSink(cursorSink),
      restPosition(static_cast<double>(settings.halfScreenWidth),
                   static_cast<double>(settings.halfScreenHeight)) {}

FrameControls DemoInput::capture(InputSource& live, double time) const {
    FrameControls frame;
    frame.time = time;
    frame.keys = downBits(demoKeys(), [&](int code) { return live.isKeyDown(code); });
    frame.buttons = downBits(demoButtons(), [&](int code) { return live.isMouseButtonDown(code); });
    frame.cursorOffset = live.cursorPosition() - restPosition;
    return frame;
}

bool DemoInput::isKeyDown(int key) {
    return isDown(current.keys, demoKeys(), key);
}

bool DemoInput::isMouseButtonDown(int button) {
    return isDown(current.buttons, demoButtons(), button);
}

glm::dvec2 DemoInput::cursorPosition() {
    return restPosition + current.cursorOffset;
}

void DemoInput::setCursorPosition(glm::dvec2 position) {
    restPosition = position;
    if (cursorSink != nullptr) {
        cursorSink->setCursorPosition(position);
    }
}
