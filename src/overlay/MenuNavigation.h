#pragma once

// What the keyboard or a gamepad asks of the menus in one frame, each held down or not: a step
// between the rows (arrows, Tab, the d-pad or the left stick), the choice of the row stepped to
// (Enter, A) and a step back (Backspace, B). The mouse reaches the menus on its own.
struct MenuNavigation {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool activate = false;
    bool back = false;

    bool operator==(const MenuNavigation&) const = default;
};

// A pointer other than the window's own: a script playing the menus by mouse. Window
// coordinates, y growing downwards; `down` is the left button.
struct MenuPointer {
    float x = 0.0f;
    float y = 0.0f;
    bool down = false;
};
