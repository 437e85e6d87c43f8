#pragma once

#include <functional>
#include <map>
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

// The arenas' titles by their names, for the rows' labels; an arena missing from them shows
// its name.
using ArenaTitles = std::map<std::string, std::string, std::less<>>;

// Every setup played, in the order it was first played, each named by its arena's title, its
// mode and its preset ("Meadow: Classic, Standard"), or its lives, enemies and kills where it
// matches no preset. A setup never played has no row. `today` is the calendar day
// (game/DailySeed.h) the page is shown on.
std::vector<RecordsRow> recordsRows(const Records& records, int today = ::today(),
                                    const ArenaTitles& titles = {});
