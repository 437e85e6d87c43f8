#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Presets.h"

// What the player achieved with one game setup.
struct GameRecord {
    // Decided games: won or lost. A game left before the end is no game played.
    int played = 0;
    int won = 0;
    // The fastest win, in game seconds from the first control (the clock the display shows).
    std::optional<double> bestSeconds;
    // The most kills in a lost game.
    std::optional<int> mostKills;
    // The modes with a score: the highest score and the furthest wave reached.
    std::optional<int> bestScore{};
    std::optional<int> bestWave{};
    // The Daily mode (game/DailySeed.h): the day the best score came on, and the last day
    // played with its best score.
    std::optional<int> bestDay{};
    std::optional<int> day{};
    std::optional<int> dayScore{};

    bool operator==(const GameRecord&) const = default;
};

struct RecordEntry {
    GameSetup setup;
    GameRecord record;

    bool operator==(const RecordEntry&) const = default;
};

// How a decided game ended.
struct GameOutcome {
    bool won = false;
    // Game seconds from the first control to the end.
    double seconds = 0.0;
    int kills = 0;
    // Its mode; in a mode with a score, the score and the wave it ended in; in the Daily mode,
    // the day it began on.
    GameMode mode = GameMode::Classic;
    int score = 0;
    int wave = 0;
    int day = 0;
};

// The records of every setup played, in the order each was first played.
class Records {
public:
    const std::vector<RecordEntry>& entries() const { return list; }
    // An empty record for a setup never played.
    GameRecord recordOf(const GameSetup& setup) const;
    void add(const GameSetup& setup, const GameOutcome& outcome);
    // For the reader: false when the setup already has a record.
    bool insert(const RecordEntry& entry);

private:
    std::vector<RecordEntry> list;

    friend bool operator==(const Records&, const Records&) = default;
};

// The record of the setup that `played` makes, moved to the arena named `arena` and to `mode`.
GameRecord recordOn(const Records& records, const Settings& played, std::string_view arena,
                    GameMode mode);

// Whether a game's outcome beats the best of the record from before it: any first win does.
bool isNewBest(const GameRecord& before, const GameOutcome& outcome);

// The file is text: a version line, then one section per setup, named after its preset or
// after its settings, with one value a line. Times are kept to the hundredth of a second and
// written in their shortest exact form, so they read back to the same bits.
//
//     marble-meadow records 1
//     [Classic]
//     played=4
//     won=1
//     bestTime=83.25
//     mostKills=7
//
//     [lives=2 numEnemies=10 killsToWin=20 godMode=0]
//     played=1
//     won=0
//     mostKills=3
//
//     [lives=3 mode=waves ...]
//     played=2
//     won=0
//     bestScore=4150
//     bestWave=6
//
// A file with Daily records is of version 2, with their days as dates: "bestDay=2026-12-18",
// "day=2026-12-18", "dayScore=3900". A game from before Daily leaves such a file alone, rather
// than dropping the lines it cannot read; a file without them is written as version 1, as it
// was before.
inline constexpr int kRecordsFormatVersion = 2;

std::string recordsText(const Records& records);

// The records in a file's text. A line that cannot be read is dropped and named ("line 3:
// unknown value 'x'"), its section kept if the rest of it makes a record; a text that is no
// records file at all, or one of a newer format, gives none, and the reason.
struct RecordsReading {
    std::optional<Records> records;
    std::string problem;
    // The format is newer than this game reads: the file holds records this game would lose.
    bool newer = false;
    // Each line passed over, in the order of the file.
    std::vector<std::string> dropped;
};
RecordsReading parseRecords(std::string_view text);
