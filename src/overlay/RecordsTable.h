#pragma once

#include <string>
#include <vector>

#include "game/DailySeed.h"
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
    // The Waves mode's highest score and furthest wave; "-" before a Waves game.
    std::string bestScore = "-";
    std::string bestWave = "-";
    // The Daily mode's best score of today and its best day ("4150 on 2026-12-18"); "-"
    // before a Daily game (today, for the first).
    std::string bestToday = "-";
    std::string bestDay = "-";

    bool operator==(const RecordsRow&) const = default;
};

// The presets first, each whether played or not, then every other setup played, in the order
// it was first played. `today` is the calendar day (game/DailySeed.h) the page is shown on.
std::vector<RecordsRow> recordsRows(const Records& records, int today = ::today());
