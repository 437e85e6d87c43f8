#pragma once

#include <string>
#include <vector>

#include "records/Records.h"

// One line of the records page, as text.
struct RecordsRow {
    std::string game;
    std::string played;
    std::string won;
    // The fastest win on the display's clock; "-" before a win.
    std::string bestTime;
    // The most kills in a lost game; "-" before a loss.
    std::string mostKills;

    bool operator==(const RecordsRow&) const = default;
};

// The presets first, each whether played or not, then every other setup played, in the order
// it was first played.
std::vector<RecordsRow> recordsRows(const Records& records);
