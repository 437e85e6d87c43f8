// The configuration reader on any bytes: the file's lines, the values' messages and the
// settings computed from them, as start-up takes them. Nothing may crash, hang or overflow.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "config/SettingLimits.h"
#include "config/Settings.h"
#include "files/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader's warnings go to standard error; a fuzzer's run would drown in them.
    static const bool quiet = [] {
        std::cerr.setstate(std::ios::failbit);
        return true;
    }();
    (void)quiet;
    ConfigMap map;
    readConfigText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.cfg", map);
    std::ostringstream report;
    reportUnusableValues(map, report);
    Settings settings = computeSettings(map);
    limitGameSettings(settings, report);
    return 0;
}
