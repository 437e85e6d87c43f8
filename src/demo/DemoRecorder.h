#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "demo/DemoInput.h"

// --record: the game plays on the live controls and every frame is written to the demo file
// before its update runs. Each line is written to the file as it is made, so a crash or a
// kill keeps every completed frame, and the file is a whole demo at any moment; a write that
// fails stops the recording and leaves the file at its last whole line. While the recorder
// exists the game reads its controls through it.
class DemoRecorder {
public:
    // Creates (or empties) the file and writes the header of the current settings; throws
    // DemoError when the file cannot be written.
    DemoRecorder(const std::string& path, InputSource& live, std::string_view gameVersion);
    ~DemoRecorder();
    DemoRecorder(const DemoRecorder&) = delete;
    DemoRecorder& operator=(const DemoRecorder&) = delete;

    // The main loop's frame update: the live controls are read, written down and played.
    void updateFrame(double time, double dt);

    std::int64_t frameCount() const { return frames; }

private:
    void write(const std::string& text);

    std::string path;
    // Closed (-1) once a write failed.
    int descriptor;
    // The length of the header and the frame lines written whole so far.
    off_t wholeBytes = 0;
    DemoInput demoInput;
    InputSource* previousInput;
    std::int64_t frames = 0;
};
