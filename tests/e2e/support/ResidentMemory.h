#pragma once

#include <iostream>
#include <string>

#include <gtest/gtest.h>

// The game's resident memory (GameRun::residentKilobytes) read at one moment of a long run.
struct ResidentReading {
    long kilobytes = 0;
    std::string after;  // what the run had done by then: "10s", "2 restarts"
};

// The memory check of a long run: resident memory read once the game has settled and again
// after more of the same work must have grown by less than 4 MB. Both readings are recorded
// with the test (rss_kb_after_<after>, spaces as underscores) and printed; `during` ends the
// failure message, "resident memory grew <during>".
inline void expectResidentMemoryFlat(const ResidentReading& settled, const ResidentReading& later,
                                     const std::string& during) {
    for (const ResidentReading* reading : {&settled, &later}) {
        std::string key = "rss_kb_after_" + reading->after;
        for (char& c : key) {
            c = c == ' ' ? '_' : c;
        }
        ::testing::Test::RecordProperty(key, std::to_string(reading->kilobytes));
    }
    std::cout << "resident memory: " << settled.kilobytes << " kB after " << settled.after << ", "
              << later.kilobytes << " kB after " << later.after << "\n";
    EXPECT_GT(settled.kilobytes, 0);
    EXPECT_LT(later.kilobytes - settled.kilobytes, 4 * 1024) << "resident memory grew " << during;
}
