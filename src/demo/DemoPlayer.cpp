/*
 * Feeds recorded frames in order to the global frame update, keeping `input` on the demo until
 * destruction.
 */
#include "demo/DemoPlayer.h"

#include <utility>

#include "play/FrameUpdate.h"

DemoPlayer::DemoPlayer(std::vector<FrameControls> frames, InputSource* live)
    : frames(std::move(frames)), demoInput(live), previousInput(input) {
    input = &demoInput;
}

DemoPlayer::~DemoPlayer() {
    input = previousInput;
}

void DemoPlayer::updateFrame() {
    const FrameControls& frame = frames[next++];
    // Must precede the update, which reads its controls through `input`.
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
