#include "demo/DemoRecorder.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "play/FrameUpdate.h"
#include "config/Settings.h"

DemoRecorder::DemoRecorder(const std::string& path, InputSource& live, std::string_view gameVersion)
    : path(path), file(std::fopen(path.c_str(), "w")), demoInput(&live) {
    if (file == nullptr) {
        throw DemoError(path + ": cannot write the demo file: " + std::strerror(errno));
    }
    write(demoHeaderText(demoHeaderFor(settings, gameVersion)));
    previousInput = input;
    input = &demoInput;
}

DemoRecorder::~DemoRecorder() {
    input = previousInput;
    if (file != nullptr) {
        std::fclose(file);
    }
}

void DemoRecorder::updateFrame(double time, double dt) {
    const FrameControls frame = demoInput.capture(time);
    write(demoFrameLine(frame) + "\n");
    demoInput.play(frame);
    ++frames;
    ::updateFrame(time, dt);
}

void DemoRecorder::write(const std::string& text) {
    if (file == nullptr) {
        return;
    }
    // One write per line, flushed at once: a process killed between two frames leaves only
    // whole lines behind.
    if (std::fputs(text.c_str(), file) == EOF || std::fflush(file) != 0) {
        // A full disk stops the recording, not the game.
        std::cerr << "Unable to write demo file " << path << ": " << std::strerror(errno)
                  << "; recording stopped\n";
        std::fclose(file);
        file = nullptr;
    }
}
