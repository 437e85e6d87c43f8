#include "demo/DemoRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "config/Settings.h"
#include "files/TextFile.h"
#include "game/Arena.h"
#include "game/ArenaHash.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"

DemoRecorder::DemoRecorder(const std::string& path, InputSource& live, std::string_view gameVersion)
    : path(path),
      descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)),
      demoInput(&live) {
    if (descriptor < 0) {
        throw DemoError(path + ": cannot write the demo file: " + std::strerror(errno));
    }
    // Every game of the recording, the first one included when the recording begins before
    // it, starts from the seed the header holds, as it will in the replay.
    DemoHeader header = demoHeaderFor(settings, gameVersion, fixSeedForRecording());
    // A replay on an arena changed since would play another game: the header says which
    // arena this one was.
    header.arenaHash = arenaHash(arena);
    write(demoHeaderText(header));
    previousInput = input;
    input = &demoInput;
}

DemoRecorder::~DemoRecorder() {
    input = previousInput;
    if (descriptor >= 0) {
        ::close(descriptor);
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
    if (descriptor < 0) {
        return;
    }
    // One write per line, straight to the file: a process killed between two frames leaves
    // only whole lines behind.
    if (writeWhole(descriptor, text)) {
        wholeBytes += static_cast<off_t>(text.size());
        return;
    }
    // A full disk or a file-size limit stops the recording, not the game. The part of the
    // line that did reach the file is cut off again, so the recording replays up to its last
    // whole frame.
    const int error = errno;
    const bool cut = ::ftruncate(descriptor, wholeBytes) == 0;
    std::cerr << "Unable to write demo file " << path << ": " << std::strerror(error)
              << "; recording stopped\n";
    if (!cut) {
        std::cerr << "Unable to cut demo file " << path
                  << " back to its last whole line: " << std::strerror(errno) << '\n';
    }
    ::close(descriptor);
    descriptor = -1;
}
