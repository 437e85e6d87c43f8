#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "demo/DemoInput.h"

// --replay and --timedemo: a demo's frames through the frame update, each with its recorded
// time and with the frame delta the main loop computed from it. While the player exists the
// game reads its controls from the demo.
class DemoPlayer {
public:
    // `live`: the window's controls, if any (see DemoInput).
    explicit DemoPlayer(std::vector<FrameControls> frames, InputSource* live = nullptr);
    ~DemoPlayer();
    DemoPlayer(const DemoPlayer&) = delete;
    DemoPlayer& operator=(const DemoPlayer&) = delete;

    bool finished() const { return next == frames.size(); }
    // The recorded time of the next frame; only before the end.
    double nextTime() const { return frames[next].time; }
    // Runs the next frame's update.
    void updateFrame();
    // Every remaining frame.
    void playToEnd();

    std::int64_t frameCount() const { return static_cast<std::int64_t>(next); }

private:
    std::vector<FrameControls> frames;
    std::size_t next = 0;
    // The main loop's clock starts at 0, so the first frame's delta is its whole time.
    double lastTime = 0.0;
    DemoInput demoInput;
    InputSource* previousInput;
};
