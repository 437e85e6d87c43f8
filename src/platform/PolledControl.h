#pragma once

// One key or mouse button as a frame reads it from a window system with sticky keys, read
// twice right after the frame's event poll: the first read is down when the control is down
// now or went down and up again since the previous read (the sticky press), the second only
// when it is down now.
//
// A control held since the previous frame is held through the whole time the frame
// simulates. One that went down since then was pressed at some moment inside that time: it
// is one press, whether it is still down or was already let go, so a tap shorter than a
// frame acts once at any frame rate. A control that was down at the previous frame and has
// been let go since was acted on already; its release is no new press.
class PolledControl {
public:
    void read(bool stickyRead, bool downNow) {
        down = downNow || (stickyRead && !wasDown);
        pressed = down && !wasDown;
        wasDown = downNow;
    }

    // Whether the frame acts on the control at all.
    bool isDown() const { return down; }
    // Whether it went down since the previous frame: it then acts once, not all frame long.
    bool wasPressed() const { return pressed; }

private:
    bool wasDown = false;
    bool down = false;
    bool pressed = false;
};
