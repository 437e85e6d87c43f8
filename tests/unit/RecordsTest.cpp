#include "config/Records.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "overlay/RecordsTable.h"

namespace {

const GameSetup kClassic{1, 10, 20, false};
const GameSetup kRelaxed{3, 6, 20, false};
const GameSetup kOwn{2, 10, 25, false};

TEST(Presets, NameTheirSetupsOnly) {
    EXPECT_EQ(presetName(kClassic), "Classic");
    EXPECT_EQ(presetName(kRelaxed), "Relaxed");
    EXPECT_EQ(presetName({1, 20, 40, false}), "Hard");
    EXPECT_EQ(presetName(kOwn), std::nullopt);
    // A game that cannot be lost is no Classic game.
    EXPECT_EQ(presetName({1, 10, 20, true}), std::nullopt);
    EXPECT_EQ(presetName(GameSetup{}), "Classic") << "the shipped settings";
}

// Each game adds to its setup's record: wins keep the fastest time, losses the most kills.
TEST(Records, GamesAddUpPerSetup) {
    const struct {
        GameSetup setup;
        GameOutcome outcome;
        bool newBest;
    } games[] = {
        {kClassic, {false, 30.0, 7}, false},  {kClassic, {true, 80.5, 20}, true},
        {kClassic, {true, 90.0, 20}, false},  {kClassic, {false, 12.0, 3}, false},
        {kOwn, {true, 100.0, 25}, true},      {kClassic, {true, 80.25, 20}, true},
        {kClassic, {true, 80.25, 20}, false},
    };
    Records records;
    for (const auto& game : games) {
        EXPECT_EQ(isNewBest(records.recordOf(game.setup), game.outcome), game.newBest)
            << game.outcome.seconds;
        records.add(game.setup, game.outcome);
    }
    EXPECT_EQ(records.recordOf(kClassic), (GameRecord{6, 4, 80.25, 7}));
    EXPECT_EQ(records.recordOf(kOwn), (GameRecord{1, 1, 100.0, std::nullopt}));
    EXPECT_EQ(records.recordOf(kRelaxed), GameRecord{});
}

// The format is pinned: a later game must read what this one wrote.
TEST(Records, TextReadsBackToTheSameRecords) {
    Records records;
    records.add(kClassic, {true, 83.25, 20});
    records.add(kClassic, {false, 9.0, 4});
    records.add({2, 10, 25, true}, {false, 3.5, 0});
    // Not a decimal fraction in binary: its shortest exact form reads back to the same bits.
    records.add(kRelaxed, {true, 0.1 + 0.2, 20});
    const std::string text = recordsText(records);
    EXPECT_EQ(text,
              "marble-meadow records 1\n"
              "[Classic]\nplayed=2\nwon=1\nbestTime=83.25\nmostKills=4\n"
              "\n[lives=2 numEnemies=10 killsToWin=25 godMode=1]\nplayed=1\nwon=0\nmostKills=0\n"
              "\n[Relaxed]\nplayed=1\nwon=1\nbestTime=0.30000000000000004\n");
    const RecordsReading read = parseRecords(text);
    ASSERT_TRUE(read.records) << read.problem;
    EXPECT_EQ(*read.records, records);
}

// A Waves game keeps the highest score and the furthest wave, each on its own: a game can
// reach further and score less.
TEST(Records, WavesGamesKeepTheBestScoreAndWave) {
    Records records;
    const auto waves = [](int score, int wave) {
        GameOutcome outcome{false, 60.0, 9};
        outcome.waves = true;
        outcome.score = score;
        outcome.wave = wave;
        return outcome;
    };
    records.add(kRelaxed, waves(4150, 6));
    records.add(kRelaxed, waves(3900, 7));
    records.add(kRelaxed, waves(800, 2));
    const GameRecord record = records.recordOf(kRelaxed);
    EXPECT_EQ(record.played, 3);
    EXPECT_EQ(record.bestScore, 4150);
    EXPECT_EQ(record.bestWave, 7);
    EXPECT_EQ(record.mostKills, std::nullopt) << "kills are no Waves record";

    const std::string text = recordsText(records);
    EXPECT_EQ(text,
              "marble-meadow records 1\n"
              "[Relaxed]\nplayed=3\nwon=0\nbestScore=4150\nbestWave=7\n");
    const RecordsReading read = parseRecords(text);
    ASSERT_TRUE(read.records) << read.problem;
    EXPECT_EQ(*read.records, records);
    const std::vector<RecordsRow> rows = recordsRows(records);
    EXPECT_EQ(rows[1].bestScore, "4150");
    EXPECT_EQ(rows[1].bestWave, "7");
    EXPECT_EQ(rows[0].bestScore, "-");
}

TEST(Records, TextsThatAreNoRecordsSayWhere) {
    const std::string head = "marble-meadow records 1\n";
    const struct {
        const char* what;
        std::string text;
        const char* problem;
    } cases[] = {
        {"empty", "", "line 1: not a records file"},
        {"another file", "screenWidth=1280\n", "line 1: not a records file"},
        {"newer format", "marble-meadow records 2\n[Classic]\nplayed=1\nstars=3\n",
         "line 1: format version 2 is newer than this game reads (1)"},
        {"unknown game", head + "[Easy]\nplayed=1\n", "line 2: unknown game 'Easy'"},
        {"setup with a key missing", head + "[lives=2 numEnemies=10 killsToWin=25]\n",
         "line 2: unknown game"},
        {"unknown value", head + "[Classic]\nstars=3\n", "line 3: unknown value 'stars'"},
        {"negative count", head + "[Classic]\nplayed=-1\n", "line 3: unreadable played '-1'"},
        {"time not a number", head + "[Classic]\nplayed=1\nwon=1\nbestTime=fast\n",
         "line 5: unreadable bestTime 'fast'"},
        {"value outside a section", head + "played=1\n", "line 2: unreadable line 'played=1'"},
        {"more wins than games", head + "[Classic]\nplayed=1\nwon=2\n",
         "line 2: the record counts more than its games"},
        {"one game twice", head + "[Classic]\nplayed=1\n[Classic]\nplayed=2\n",
         "line 4: a second section for the same game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordsReading read = parseRecords(c.text);
        EXPECT_FALSE(read.records);
        EXPECT_EQ(read.problem.rfind(c.problem, 0), 0u) << read.problem;
    }
}

TEST(Records, CommentsBlankLinesAndWindowsLineEndsAreRead) {
    const RecordsReading read = parseRecords(
        "marble-meadow records 1\r\n# mine\r\n\r\n[Hard]\r\nplayed=3\r\nwon=0\r\n"
        "mostKills=11");
    ASSERT_TRUE(read.records) << read.problem;
    EXPECT_EQ(read.records->recordOf({1, 20, 40, false}), (GameRecord{3, 0, std::nullopt, 11}));
}

// The page lists every preset, played or not, then the player's own setups.
TEST(RecordsTable, PresetsFirstThenOwnSetups) {
    Records records;
    records.add({3, 1, 5, true}, {false, 2.0, 1});
    records.add(kRelaxed, {true, 75.34, 20});
    EXPECT_EQ(recordsRows(records), (std::vector<RecordsRow>{
                                        {"Classic", "0", "0", "-", "-"},
                                        {"Relaxed", "1", "1", "1:15.3", "-"},
                                        {"Hard", "0", "0", "-", "-"},
                                        {"3 lives, 1 enemy, 5 kills, god mode", "1", "0", "-", "1"},
                                    }));
}

}  // namespace
