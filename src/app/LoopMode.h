#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/CommandLine.h"
#include "demo/DemoFile.h"

class GameAudio;
class InputSource;

// How the main loop runs its frames: the game on the live controls, a recording, or a demo
// played back in real time or as fast as it goes (--record, --replay, --timedemo).
class LoopMode {
public:
    virtual ~LoopMode() = default;

    // Nothing more to play, or a quit signal came: the loop ends as on Escape.
    virtual bool finished() const { return false; }
    // The frame's update, at the loop's clock value `now`, `dt` after the previous frame.
    virtual void update(double now, double dt);
    // After the frame's buffer swap, with the scale dynamic resolution drew its scene at
    // (none when dynamic resolution is off).
    virtual void frameShown(std::optional<float> /*dynamicScale*/) {}
    // After the loop: the lines the mode ends with.
    virtual void end() {}

    // The sound that answers each simulated frame's events; none until set.
    void listen(GameAudio& audio) { sound = &audio; }

protected:
    // After each simulated frame, at the loop's clock value `now`.
    void hearFrame(double now);

private:
    GameAudio* sound = nullptr;
    // The clock of the last frame heard, for the music's fades.
    double lastHeard = 0.0;
};

// What the command line asks of demos, read before the window opens.
struct DemoRequest {
    enum class Kind { none, record, replay, replayWithoutWindow, timedemo };

    Kind kind = Kind::none;
    std::string path;
    // The demo to play back; empty for none and record.
    Demo demo;
};

// Reads the demo that the options replay and puts its simulation settings in place of the
// local ones, so the window and the start-up see them. Throws DemoError for a demo that
// cannot be read.
DemoRequest readDemoRequest(const CommandLineOptions& options);

// The loop mode for a game in a window whose live controls are `live`. Opens the file a
// recording writes (DemoError when it cannot) and, for every demo mode, catches the quit
// signals.
std::unique_ptr<LoopMode> makeLoopMode(const DemoRequest& request, InputSource& live);
