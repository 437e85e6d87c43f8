/*
 * Plays recorded frames through the normal frame update by taking the place of the global input
 * for its lifetime and putting the previous one back at the end.
 */
#include "app/DemoPlayer.h"

#include <utility>

#include "app/FrameUpdate.h"

DemoPlayer::DemoPlayer(std::vector<FrameControls> frames, InputSource* cursorSink)
    : frames(std::move(frames)), demoInput(cursorSink), previousInput(input) {
    input = &demoInput;
}

DemoPlayer::~DemoPlayer() {
    input = previousInput;
}

void DemoPlayer::updateFrame() {
    // Needs a frame left to play, which playToEnd checks with finished().
    const FrameControls& frame = frames[next++];
    demoInput.play(frame);
    const double dt = frame.time - lastTime;
    lastTime = frame.time;
    ::updateFrame(frame.time, dt);
}

void DemoPlayer::playToEnd() {
    while (!finished()) {
        updateFrame();
    }
}
