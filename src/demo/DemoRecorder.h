#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "demo/DemoInput.h"

// --record: the game plays on the live controls and every frame is written to the demo file
// before its update runs. Each line is flushed as it is written, so a crash or a kill keeps
// every completed frame, and the file is a whole demo at any moment. While the recorder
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
    std::FILE* file;
    DemoInput demoInput;
    InputSource* previousInput;
    std::int64_t frames = 0;
};
