#pragma once

#include <glm/vec2.hpp>

#include "demo/DemoFile.h"
#include "platform/InputSource.h"

// The controls of one demo frame, as the frame update reads them. A replay plays the
// file's frames through it; a recording captures the live controls into a frame, writes it
// and plays it through the same path, so the recorded game is the game the file replays.
class DemoInput : public InputSource {
public:
    // The cursor starts at the window centre of the current settings, where the window puts
    // it. `live` is the window's controls, when there is a window: cursor moves go on to it,
    // so a real pointer is re-centred as in play, and keys that a demo does not record
    // (Escape) are read from it.
    explicit DemoInput(InputSource* live = nullptr);

    // The frame the live controls show now: every recorded key and button, and the cursor's
    // offset from where the game last put it. Only with live controls.
    FrameControls capture(double time) const;
    // The frame the next reads answer from.
    void play(const FrameControls& frame) { current = frame; }

    bool isKeyDown(int key) override;
    bool isMouseButtonDown(int button) override;
    bool wasKeyPressed(int key) override;
    bool wasMouseButtonPressed(int button) override;
    glm::dvec2 cursorPosition() override;
    void setCursorPosition(glm::dvec2 position) override;
    GamepadState gamepad() override;
    // The live controls' gamepad, none without live controls.
    GamepadState liveGamepad() override;
    bool hasFocus() override;
    // Where the game last put the cursor: a replay reads the same offsets whatever the size
    // of the window it plays in.
    glm::dvec2 cursorCentre() override { return restPosition; }

private:
    InputSource* live;
    glm::dvec2 restPosition;
    FrameControls current;
};
