/*
 * Checks how finished games are folded into per-setup records and how those records turn into text
 * and back. Most tests add outcomes to a Records, look at the GameRecord held for one GameSetup,
 * write it with recordsText and expect parseRecords to return an equal Records. Others start from
 * hand-written text, to pin what a damaged, foreign or older file yields and which message names
 * the trouble. Two tests also pass their records to recordsRows, tying what is stored to what the
 * records page shows. Each test builds its own Records, so they can run in any order.
 */
#include "records/Records.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/SettingTable.h"
#include "game/DailySeed.h"
#include "overlay/RecordsTable.h"
#include "support/GameSetups.h"
#include "support/OtherSettingValue.h"

namespace {

// The table's setup rows, and only they, keep games apart; a setup of the player's own is
// named after them and reads back.
TEST(Records, EverySetupSettingKeepsGamesApart) {
    // The baseline is the settings with nothing overridden; each pass changes one row of it, so a
    // difference between setups can come from that row alone.
    const Settings shipped = computeSettings({});
    for (const SettingRow& row : settingTable()) {
        SCOPED_TRACE(std::string(row.key));
        const GameSetup changed(withOtherValue(row, shipped));
        // A setupPlace of 0 marks a row that is no part of a setup: changing it must leave the
        // setup equal to the default one. For a row with another place the same comparison must be
        // false, or games under different rules would share one record.
        EXPECT_EQ(changed == GameSetup(), row.setupPlace == 0);
        if (row.setupPlace == 0) {
            continue;
        }
        Records records;
        records.add(changed, {true, 1.0, 20});
        const std::string text = recordsText(records);
        // Looks for the changed row as key=value in the section name, such as lives=2. This needs
        // the other value not to make the setup a preset, which would be written by its name
        // without keys.
        const std::string named = std::string(row.key) + "=" + settingText(row, changed.values());
        EXPECT_NE(text.find(named), std::string::npos) << text;
        const RecordsReading read = parseRecords(text);
        ASSERT_TRUE(read.records) << read.problem;
        // A count of 1 under the changed setup shows that the section name was read back to that
        // very setup; a setup that was never played would give 0.
        EXPECT_EQ(read.records->recordOf(changed).played, 1);
    }
}

// Each game adds to its setup's record: wins keep the fastest time, losses the most kills.
TEST(Records, GamesAddUpPerSetup) {
    // Played from first to last, with newBest judged against what the games before left. A first
    // win is a best (80.5), a slower one is not (90.0), and equalling the best (the second 80.25)
    // is not either. The first loss sets the most kills to 7 and still counts as no new best.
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
        // Has to be asked before the game is added: afterwards the record already holds this time,
        // and a best would only equal itself.
        EXPECT_EQ(isNewBest(records.recordOf(game.setup), game.outcome), game.newBest)
            << game.outcome.seconds;
        records.add(game.setup, game.outcome);
    }
    // Six Classic games, four of them won; the 7 kills come from the first loss, as the 20 of a
    // won game do not count.
    EXPECT_EQ(records.recordOf(kClassic), (GameRecord{6, 4, 80.25, 7}));
    EXPECT_EQ(records.recordOf(kOwn), (GameRecord{1, 1, 100.0, std::nullopt}));
    // A setup nobody played answers with an empty record.
    EXPECT_EQ(records.recordOf(kRelaxed), GameRecord{});
}

// The format is pinned: a later game must read what this one wrote.
TEST(Records, TextReadsBackToTheSameRecords) {
    Records records;
    records.add(kClassic, {true, 83.25, 20});
    records.add(kClassic, {false, 9.0, 4});
    // A loss with no kills still leaves mostKills=0 in the text, which differs from the line being
    // absent, as it is for a setup without a loss.
    records.add(setupOf(2, 10, 25, true), {false, 3.5, 0});
    // Kept to the hundredth, which the file writes as a person would.
    records.add(kRelaxed, {true, 6.919806041000001, 20});
    const std::string text = recordsText(records);
    // Sections stand in the order first played, with a blank line between them. A preset goes by
    // its name, another setup by its full list of keys, and a value the record lacks has no line.
    EXPECT_EQ(text,
              "marble-meadow records 1\n"
              "[Classic]\nplayed=2\nwon=1\nbestTime=83.25\nmostKills=4\n"
              "\n[lives=2 numEnemies=10 killsToWin=25 godMode=1]\nplayed=1\nwon=0\nmostKills=0\n"
              "\n[Relaxed]\nplayed=1\nwon=1\nbestTime=6.92\n");
    const RecordsReading read = parseRecords(text);
    ASSERT_TRUE(read.records) << read.problem;
    // Holds for Relaxed because the time is already rounded when the game is added;
    // 6.919806041000001 kept in memory would differ from the 6.92 read back.
    EXPECT_EQ(*read.records, records);
}

// Records are kept per arena. A file from before arenas holds the meadow's, and the meadow's
// sections are written as they were.
TEST(Records, EachArenaKeepsItsOwnAndTheOldFileIsTheMeadows) {
    // The second section follows without a blank line, so the reader must take the bracketed line
    // itself as the start of a section.
    const RecordsReading old = parseRecords(
        "marble-meadow records 1\n[Classic]\nplayed=1\nwon=1\nbestTime=80\n"
        "[lives=2 numEnemies=10 killsToWin=25 godMode=0]\nplayed=1\nwon=0\nmostKills=3\n");
    ASSERT_TRUE(old.records) << old.problem;
    Settings yard = kClassic.values();
    yard.arena = "yard";
    EXPECT_EQ(old.records->recordOf(kClassic).bestSeconds, 80.0);
    EXPECT_EQ(old.records->recordOf(kOwn).mostKills, 3);
    // The yard setup has the values of Classic apart from its arena, so this fails if the old
    // file's games are credited to more than the meadow.
    EXPECT_EQ(old.records->recordOf(GameSetup(yard)).played, 0);

    Records records = *old.records;
    records.add(GameSetup(yard), {true, 61.5, 20});
    const std::string text = recordsText(records);
    EXPECT_NE(text.find("[Classic]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[lives=2 numEnemies=10 killsToWin=25 godMode=0]\n"), std::string::npos)
        << text;
    // A bare [Classic] means the meadow, so the same preset on another arena is spelled out in
    // full with the arena last.
    EXPECT_NE(text.find("[lives=1 numEnemies=10 killsToWin=20 godMode=0 arena=yard]\n"),
              std::string::npos)
        << text;
    // Compares an optional with a Records: a failed reading is empty and therefore unequal, so it
    // fails here without a check of its own.
    EXPECT_EQ(parseRecords(text).records, records);
}

// A Waves game keeps the highest score and the furthest wave, each on its own: a game can
// reach further and score less.
TEST(Records, WavesGamesKeepTheBestScoreAndWave) {
    Settings relaxedWaves = kRelaxed.values();
    relaxedWaves.mode = "waves";
    const GameSetup wavesSetup(relaxedWaves);
    Records records;
    const auto waves = [](int score, int wave) {
        GameOutcome outcome{false, 60.0, 9};
        outcome.mode = GameMode::Waves;
        outcome.score = score;
        outcome.wave = wave;
        return outcome;
    };
    // The second game scores less and gets further, so the bests come from different games: 4150
    // from the first, wave 7 from the second. The third improves neither and only raises the
    // count.
    records.add(wavesSetup, waves(4150, 6));
    records.add(wavesSetup, waves(3900, 7));
    records.add(wavesSetup, waves(800, 2));
    const GameRecord record = records.recordOf(wavesSetup);
    EXPECT_EQ(record.played, 3);
    EXPECT_EQ(record.bestScore, 4150);
    EXPECT_EQ(record.bestWave, 7);
    EXPECT_EQ(record.mostKills, std::nullopt) << "kills are no Waves record";

    const std::string text = recordsText(records);
    // The values are those of Relaxed, yet the section is spelled out with mode=waves, since the
    // preset's name alone stands for a Classic game.
    EXPECT_EQ(text,
              "marble-meadow records 1\n"
              "[lives=3 numEnemies=6 killsToWin=20 godMode=0 mode=waves]\n"
              "played=3\nwon=0\nbestScore=4150\nbestWave=7\n");
    const RecordsReading read = parseRecords(text);
    ASSERT_TRUE(read.records) << read.problem;
    EXPECT_EQ(*read.records, records);
    const std::vector<RecordsRow> rows = recordsRows(records);
    EXPECT_EQ(records.recordOf(kRelaxed).played, 0) << "Classic Relaxed is another setup";
    // Without arena titles, recordsRows also lists the presets nobody played, and the Waves setup
    // follows them as the last row.
    ASSERT_EQ(rows.size(), presets().size() + 1);
    EXPECT_EQ(rows.back().game, "Waves: 3 lives");
    EXPECT_EQ(rows.back().bestScore, "4150");
    EXPECT_EQ(rows.back().bestWave, "7");
    EXPECT_EQ(rows[1].bestScore, "-");
}

// A Daily game keeps the best of the day it began on, which a new day starts afresh, and the
// best day; a file with Daily records is of the version that names days, one without them
// stays at the first.
TEST(Records, DailyGamesKeepTheBestOfTheDayAndTheBestDay) {
    Settings daily = kRelaxed.values();
    daily.mode = "daily";
    const GameSetup dailySetup(daily);
    const auto game = [](int day, int score) {
        GameOutcome outcome{false, 60.0, 9};
        outcome.mode = GameMode::Daily;
        outcome.score = score;
        // Ties the wave to the score so that the best wave can be foretold: 2600 / 500 gives the
        // bestWave=5 in the text below.
        outcome.wave = score / 500;
        outcome.day = day;
        return outcome;
    };
    // Days are whole numbers, so adding 1 gives the next date, also in the names the table
    // expects.
    const int december18 = *dayNamed("2026-12-18");
    // Each row gives the record after its game. On the 19th a 900 restarts the day's score while
    // the best stays at 2000; 2600 then raises both. On the 20th an equal 2600 does not move the
    // best day.
    const struct {
        int day;
        int score;
        int dayScore;
        int bestScore;
        const char* bestDay;
    } games[] = {
        {december18, 2000, 2000, 2000, "2026-12-18"},
        {december18, 1500, 2000, 2000, "2026-12-18"},
        {december18 + 1, 900, 900, 2000, "2026-12-18"},
        {december18 + 1, 2600, 2600, 2600, "2026-12-19"},
        {december18 + 2, 2600, 2600, 2600, "2026-12-19"},
        // A game of a day before the last one played, with the clock set back.
        {december18, 100, 2600, 2600, "2026-12-19"},
    };
    Records records;
    for (const auto& g : games) {
        SCOPED_TRACE(dayText(g.day) + " " + std::to_string(g.score));
        records.add(dailySetup, game(g.day, g.score));
        const GameRecord record = records.recordOf(dailySetup);
        EXPECT_EQ(record.dayScore, g.dayScore);
        EXPECT_EQ(record.bestScore, g.bestScore);
        EXPECT_EQ(record.bestDay, dayNamed(g.bestDay));
    }
    // The last game was of the 18th, but the record stays on the 20th: going back a day neither
    // restarts the day's score nor moves the day.
    EXPECT_EQ(records.recordOf(dailySetup).day, december18 + 2);

    const std::string text = recordsText(records);
    EXPECT_EQ(text,
              "marble-meadow records 2\n"
              "[lives=3 numEnemies=6 killsToWin=20 godMode=0 mode=daily]\n"
              "played=6\nwon=0\nbestScore=2600\nbestWave=5\nbestDay=2026-12-19\n"
              "day=2026-12-20\ndayScore=2600\n");
    const RecordsReading read = parseRecords(text);
    ASSERT_TRUE(read.records) << read.problem;
    EXPECT_EQ(*read.records, records);
    EXPECT_TRUE(read.dropped.empty());

    // The day passed in decides what counts as today: the stored day score shows only while it
    // equals the record's day.
    const std::vector<RecordsRow> onTheDay = recordsRows(records, december18 + 2);
    EXPECT_EQ(onTheDay.back().game, "Daily: 3 lives");
    EXPECT_EQ(onTheDay.back().bestToday, "2600");
    EXPECT_EQ(onTheDay.back().bestDay, "2600 on 2026-12-19");
    EXPECT_EQ(recordsRows(records, december18 + 3).back().bestToday, "-")
        << "a new day has no best yet";
    EXPECT_EQ(onTheDay.front().bestDay, "-");

    // The 30th of February has the shape of a date but is none, so its line is dropped while the
    // record around it is kept.
    const RecordsReading unreadable = parseRecords(
        "marble-meadow records 2\n[lives=3 numEnemies=6 killsToWin=20 godMode=0 mode=daily]\n"
        "played=1\nwon=0\nbestDay=2026-02-30\n");
    ASSERT_TRUE(unreadable.records);
    EXPECT_EQ(unreadable.dropped,
              std::vector<std::string>{"line 5: unreadable bestDay '2026-02-30'"});
}

TEST(Records, TextsThatAreNoRecordsSayWhere) {
    const struct {
        const char* what;
        std::string text;
        const char* problem;
        bool newer;
    } cases[] = {
        {"empty", "", "line 1: not a records file", false},
        {"another file", "screenWidth=1280\n", "line 1: not a records file", false},
        {"newer format", "marble-meadow records 3\n[Classic]\nplayed=1\nstars=3\n",
         "line 1: format version 3 is newer than this game reads (2)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordsReading read = parseRecords(c.text);
        EXPECT_FALSE(read.records);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.newer, c.newer);
    }
}

// A line the reader cannot take is named and dropped; every other record of the file is
// kept, so one mistyped line no longer costs the player everything else.
TEST(Records, ABadLineIsDroppedAndTheRestKept) {
    const std::string head = "marble-meadow records 1\n";
    // Stands after the bad text in each case, to show that reading picks up again at the next good
    // section.
    const std::string hard = "\n[Hard]\nplayed=5\nwon=1\nbestTime=300\n";
    const GameRecord hardRecord{5, 1, 300.0, std::nullopt};
    // When played is lost, the rest gives the least it can be: mostKills=4 with no win means one
    // game, won=3 means three. A section that cannot be named is dropped with its lines under one
    // message. More wins than games drops the whole record, named by its section's line, and of
    // two sections for one game the first stands.
    const struct {
        const char* what;
        std::string text;
        std::string dropped;
        GameRecord classic;
    } cases[] = {
        {"unknown game", head + "[Easy]\nplayed=1\n" + hard, "line 2: unknown game 'Easy'", {}},
        {"setup with a key missing",
         head + "[lives=2 numEnemies=10 killsToWin=25]\nwon=0\n" + hard,
         "line 2: unknown game 'lives=2 numEnemies=10 killsToWin=25'",
         {}},
        {"unknown value",
         head + "[Classic]\nplayed=2\nstars=3\nwon=1\n" + hard,
         "line 4: unknown value 'stars'",
         {2, 1, std::nullopt, std::nullopt}},
        {"negative count",
         head + "[Classic]\nplayed=-1\nwon=0\nmostKills=4\n" + hard,
         "line 3: unreadable played '-1'",
         {1, 0, std::nullopt, 4}},
        // What the lines left show is kept: a best time means a game won.
        {"count past the largest",
         head + "[Classic]\nplayed=2147483648\nwon=3\nbestTime=61\n" + hard,
         "line 3: unreadable played '2147483648'",
         {3, 3, 61.0, std::nullopt}},
        {"time not a number",
         head + "[Classic]\nplayed=1\nwon=1\nbestTime=fast\n" + hard,
         "line 5: unreadable bestTime 'fast'",
         {1, 1, std::nullopt, std::nullopt}},
        {"value outside a section",
         head + "played=1\n" + hard,
         "line 2: unreadable line 'played=1'",
         {}},
        {"more wins than games",
         head + "[Classic]\nplayed=1\nwon=2\n" + hard,
         "line 2: the record counts more than its games",
         {}},
        {"one game twice",
         head + "[Classic]\nplayed=1\nwon=0\n[Classic]\nplayed=2\n" + hard,
         "line 5: a second section for the same game",
         {1, 0, std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordsReading read = parseRecords(c.text);
        ASSERT_TRUE(read.records) << read.problem;
        // Exactly one message is expected, so lines that belong to a dropped section must not be
        // reported again.
        EXPECT_EQ(read.dropped, std::vector<std::string>{c.dropped});
        EXPECT_EQ(read.records->recordOf(kClassic), c.classic);
        EXPECT_EQ(read.records->recordOf(setupOf(1, 20, 40, false)), hardRecord);
        // What is kept writes out as a file that reads back whole.
        const RecordsReading again = parseRecords(recordsText(*read.records));
        EXPECT_EQ(again.records, read.records);
        EXPECT_TRUE(again.dropped.empty());
    }
}

// A full count stays full: a game more neither wraps it round nor leaves a record no
// reader takes back.
TEST(Records, FullCountsStayFullAndReadBack) {
    // The largest value of a 32-bit int; one more would overflow.
    constexpr int kFull = 2147483647;
    // Only the full count stands still: a win still takes won from 5 to 6 and can better the time.
    // Once every counted game is won, a further loss cannot be counted, so the record has as many
    // wins as games and a most kills too, which the reader must accept.
    const struct {
        const char* what;
        GameRecord before;
        GameOutcome game;
        GameRecord after;
    } cases[] = {
        {"won", {kFull, 5, 90.0, 3}, {true, 80.0, 20}, {kFull, 6, 80.0, 3}},
        {"lost", {kFull, 5, 90.0, 3}, {false, 8.0, 9}, {kFull, 5, 90.0, 9}},
        {"every game won, then one lost",
         {kFull, kFull, 90.0, std::nullopt},
         {false, 8.0, 9},
         {kFull, kFull, 90.0, 9}},
        {"every game won, one more won",
         {kFull, kFull, 90.0, std::nullopt},
         {true, 70.0, 20},
         {kFull, kFull, 70.0, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Records records;
        // Puts the record in as it stands, as a full count cannot be reached by adding games one
        // at a time.
        records.insert({kClassic, c.before});
        records.add(kClassic, c.game);
        EXPECT_EQ(records.recordOf(kClassic), c.after);
        const RecordsReading read = parseRecords(recordsText(records));
        EXPECT_EQ(read.records, records) << read.problem;
        EXPECT_TRUE(read.dropped.empty());
    }
}

TEST(Records, AByteOrderMarkIsRead) {
    const RecordsReading read =
        parseRecords("\xEF\xBB\xBFmarble-meadow records 1\n[Classic]\nplayed=2\nwon=1\n");
    ASSERT_TRUE(read.records) << read.problem;
    EXPECT_EQ(read.records->recordOf(kClassic), (GameRecord{2, 1, std::nullopt, std::nullopt}));
}

// The carriage return has to go before a line is compared, or the section name and the numbers
// would not match. The last line has no line end and still counts, giving the 11 kills.
TEST(Records, CommentsBlankLinesAndWindowsLineEndsAreRead) {
    const RecordsReading read = parseRecords(
        "marble-meadow records 1\r\n# mine\r\n\r\n[Hard]\r\nplayed=3\r\nwon=0\r\n"
        "mostKills=11");
    ASSERT_TRUE(read.records) << read.problem;
    EXPECT_EQ(read.records->recordOf(setupOf(1, 20, 40, false)),
              (GameRecord{3, 0, std::nullopt, 11}));
}

}  // namespace
