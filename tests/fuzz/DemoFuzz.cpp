// The demo reader on any bytes: a demo it accepts must write back, frame by frame, to lines
// it reads again to the same frames; anything else is refused with a DemoError, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "demo/DemoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ostringstream report;
    Demo demo;
    try {
        demo = parseDemo(text, "fuzz.demo", report);
    } catch (const DemoError&) {
        return 0;
    }
    std::string again = demoHeaderText(demo.header);
    for (const FrameControls& frame : demo.frames) {
        again += demoFrameLine(frame) + "\n";
    }
    const Demo reread = parseDemo(again, "again.demo", report);
    if (reread.frames != demo.frames) {
        std::abort();
    }
    return 0;
}
