/*
 * Pins the exact strings the display shows for a given state of the game. Most tests fill a
 * HudState by hand, naming only the fields that matter so that the rest keep their defaults, and
 * compare what hudText or arenaLineText returns. The last test instead lets noteGameRecord fill in
 * the state from the earlier records and a finished game's outcome. Wording, spacing and rounding
 * are all compared literally, so a change to the display's text has to be made here too.
 */
#include "overlay/HudText.h"

#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Expected only until play starts or the game is won; the runs of spaces are part of the compared
// text.
const char* const kHint =
    "W A S D tumble   Space jump   Left button fire   Mouse look   P pause   Esc quit";
// Expected under the banner of a finished game, won or lost, in each mode tested here.
const char* const kHelp = "R play again    Esc quit";

// The display for each state of the game: before play, playing, won, lost, and both.
TEST(HudText, ShowsWhereTheGameStands) {
    const struct {
        const char* name;
        // Times are rounded to a tenth, not cut: 9.96 s reads 0:10.0, and 166.63 s is 2 minutes
        // and 46.63 s, so 2:46.6. When won and gameOver are both set the win takes the banner. The
        // lives text stays empty unless lives is given, and the record line stays empty unless
        // recorded is set.
        HudState state;
        // Filled by position: kills, clock, hint, frame rate, banner, its detail, its help, lives,
        // the record line and the new-best flag. A field added among these in HudText would shift
        // the values in every row.
        HudText text;
    } cases[] = {
        {"before the first control",
         {.killsToWin = 20},
         {"Kills 0 / 20", "Time 0:00.0", kHint, "", "", "", "", "", "", false}},
        {"playing",
         {.playStarted = true, .killCount = 3, .killsToWin = 20, .playSeconds = 75.34},
         {"Kills 3 / 20", "Time 1:15.3", "", "", "", "", "", "", "", false}},
        {"won",
         {.playStarted = true,
          .won = true,
          .killCount = 20,
          .killsToWin = 20,
          .playSeconds = 166.63},
         {"Kills 20 / 20", "Time 2:46.6", "", "", "YOU WON", "TIME: 2:46.6", kHelp, "", "", false}},
        {"won in the first frame, before any control",
         {.won = true, .killsToWin = 0},
         {"Kills 0 / 0", "Time 0:00.0", "", "", "YOU WON", "TIME: 0:00.0", kHelp, "", "", false}},
        {"lost",
         {.playStarted = true,
          .gameOver = true,
          .killCount = 4,
          .killsToWin = 20,
          .playSeconds = 9.96},
         {"Kills 4 / 20", "Time 0:10.0", "", "", "GAME OVER", "Kills 4", kHelp, "", "", false}},
        {"lost, then won by shots still in flight",
         {.playStarted = true,
          .won = true,
          .gameOver = true,
          .killCount = 5,
          .killsToWin = 5,
          .playSeconds = 42.0},
         {"Kills 5 / 5", "Time 0:42.0", "", "", "YOU WON", "TIME: 0:42.0", kHelp, "", "", false}},
        {"with the frame rate",
         {.playStarted = true, .killsToWin = 20, .showFps = true, .framesPerSecond = 59.6},
         {"Kills 0 / 20", "Time 0:00.0", "", "60 FPS", "", "", "", "", "", false}},
        {"one life left of three",
         {.playStarted = true, .killsToWin = 20, .lives = 3, .livesLeft = 1},
         {"Kills 0 / 20", "Time 0:00.0", "", "", "", "", "", "Lives 1", "", false}},
        {"lost the last of two lives",
         {.playStarted = true, .gameOver = true, .killsToWin = 20, .lives = 2, .livesLeft = 0},
         {"Kills 0 / 20", "Time 0:00.0", "", "", "GAME OVER", "Kills 0", kHelp, "Lives 0", "",
          false}},
        {"won with a new best",
         {.playStarted = true,
          .won = true,
          .killsToWin = 0,
          .playSeconds = 70.04,
          .recorded = true,
          .newBest = true},
         {"Kills 0 / 0", "Time 1:10.0", "", "", "YOU WON", "TIME: 1:10.0", kHelp, "",
          "New best: 1:10.0", true}},
        {"won slower than the best",
         {.playStarted = true,
          .won = true,
          .killsToWin = 0,
          .playSeconds = 70.04,
          .recorded = true,
          .bestSeconds = 65.0},
         {"Kills 0 / 0", "Time 1:10.0", "", "", "YOU WON", "TIME: 1:10.0", kHelp, "",
          "This game 1:10.0   Best 1:05.0", false}},
        {"lost with the most kills yet",
         {.playStarted = true,
          .gameOver = true,
          .killCount = 12,
          .killsToWin = 20,
          .recorded = true,
          .newBest = true,
          .bestKills = 9},
         {"Kills 12 / 20", "Time 0:00.0", "", "", "GAME OVER", "Kills 12", kHelp, "",
          "New best: 12 kills", true}},
        {"lost short of the most kills",
         {.playStarted = true,
          .gameOver = true,
          .killCount = 1,
          .killsToWin = 20,
          .recorded = true,
          .bestKills = 15},
         {"Kills 1 / 20", "Time 0:00.0", "", "", "GAME OVER", "Kills 1", kHelp, "", "Best 15 kills",
          false}},
    };
    for (const auto& c : cases) {
        // Names the row in each failure below, since the expectations carry no message of their
        // own.
        SCOPED_TRACE(c.name);
        const HudText text = hudText(c.state);
        EXPECT_EQ(text.kills, c.text.kills);
        EXPECT_EQ(text.clock, c.text.clock);
        EXPECT_EQ(text.hint, c.text.hint);
        EXPECT_EQ(text.frameRate, c.text.frameRate);
        EXPECT_EQ(text.banner, c.text.banner);
        EXPECT_EQ(text.bannerDetail, c.text.bannerDetail);
        EXPECT_EQ(text.bannerHelp, c.text.bannerHelp);
        EXPECT_EQ(text.lives, c.text.lives);
        EXPECT_EQ(text.bannerRecord, c.text.bannerRecord);
        // The flag is checked apart from its text; in this table it is true just in the two rows
        // whose record line starts with "New best". That line gives this game's result, not the
        // old one: 12 kills, where the earlier best was 9.
        EXPECT_EQ(text.newBest, c.text.newBest);
    }
}

// The banner's time is the display's clock, to the digit, never the console's process time.
TEST(HudText, WinBannerTimeReadsAsTheDisplayClock) {
    // 59.96 rounds up into the next minute and 3600.0 is a whole hour, where two separate ways of
    // formatting would be likeliest to differ. Only their agreement is checked here, not the
    // digits themselves.
    for (const double seconds : {0.0, 7.34, 59.96, 166.63, 3600.0}) {
        HudState state;
        state.playStarted = true;
        state.won = true;
        state.playSeconds = seconds;
        const HudText text = hudText(state);
        // Cuts the leading "Time " off the clock and puts the banner's "TIME: " in its place. This
        // works because the state keeps its default mode; in Waves the clock starts with the wave
        // number, and the cut would leave the wrong part.
        EXPECT_EQ("TIME: " + text.clock.substr(std::string("Time ").size()), text.bannerDetail)
            << seconds;
    }
}

// Before the first control the arena's line names it, its best and the key to choose another.
TEST(HudText, ArenaLineNamesTheArenaItsBestAndTheNewGameKeyBeforePlay) {
    // The line is empty once play has started or the game is won, and also when there is no arena
    // title. The mode picks which best is shown: the Terraces row with both a best time of 70.04
    // and a best score of 4150 shows only the score in Waves. With no best given, the line says
    // "Not won yet" or "No score yet".
    const struct {
        HudState state;
        const char* line;
    } cases[] = {
        {{.arenaTitle = "Meadow"}, "Meadow   Not won yet   N new game"},
        {{.arenaTitle = "Meadow", .arenaBestSeconds = 70.04}, "Meadow   Best 1:10.0   N new game"},
        {{.playStarted = true, .arenaTitle = "Meadow"}, ""},
        {{.won = true, .arenaTitle = "Meadow"}, ""},
        {{.arenaTitle = "Terraces", .mode = GameMode::Waves},
         "Terraces   Waves   No score yet   N new game"},
        {{.arenaTitle = "Terraces",
          .arenaBestSeconds = 70.04,
          .mode = GameMode::Waves,
          .arenaBestScore = 4150},
         "Terraces   Waves   Best score 4150   N new game"},
        {{.arenaTitle = "Terraces", .mode = GameMode::Daily, .arenaBestScore = 2600},
         "Terraces   Daily   Best score 2600   N new game"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arenaLineText(c.state), c.line);
    }
}

}  // namespace

namespace {

// The Waves mode: the score with the multiplier of a row of kills over the player's kills, the
// wave beside the clock, the banner in the calm before each wave, and at the end the wave
// reached, the score and the best.
TEST(HudText, ShowsTheWavesScoreWaveAndBest) {
    // The remaining columns are compared with the score, kills, clock and banner fields of
    // HudText. The rows also fix the small variations: "1 kill" but "7 kills", a multiplier shown
    // only where the row sets one, and "Get ready" before the first wave but "Wave cleared. Get
    // ready" before the fifth.
    const struct {
        const char* name;
        HudState state;
        const char* score;
        const char* kills;
        const char* clock;
        const char* banner;
        const char* detail;
        // Empty unless the game was recorded. Waves names the wave of the best score, "Best 9100
        // (wave 8)", while Daily says "Best today 9100" without it, even though its row has a
        // bestWave too. A new best is announced without a number.
        const char* record;
        const char* help;
    } cases[] = {
        {"the calm before the first wave",
         {.mode = GameMode::Waves, .wave = 1, .waveCalm = true},
         "Score 0",
         "0 kills",
         "Wave 1   Time 0:00.0",
         "WAVE 1",
         "Get ready",
         "",
         ""},
        {"a row of three kills",
         {.playStarted = true,
          .killCount = 7,
          .playSeconds = 30.0,
          .mode = GameMode::Waves,
          .wave = 4,
          .score = 2350,
          .multiplier = 3},
         "Score 2350  x3",
         "7 kills",
         "Wave 4   Time 0:30.0",
         "",
         "",
         "",
         ""},
        {"between waves",
         {.playStarted = true,
          .killCount = 1,
          .mode = GameMode::Waves,
          .wave = 5,
          .waveCalm = true,
          .score = 4000},
         "Score 4000",
         "1 kill",
         "Wave 5   Time 0:00.0",
         "WAVE 5",
         "Wave cleared. Get ready",
         "",
         ""},
        {"over, short of the best",
         {.playStarted = true,
          .gameOver = true,
          .recorded = true,
          .mode = GameMode::Waves,
          .wave = 6,
          .score = 5200,
          .bestScore = 9100,
          .bestWave = 8},
         "Score 5200",
         "0 kills",
         "Wave 6   Time 0:00.0",
         "GAME OVER",
         "Wave 6   Score 5200",
         "Best 9100 (wave 8)",
         kHelp},
        {"over with a new best",
         {.playStarted = true,
          .gameOver = true,
          .recorded = true,
          .newBest = true,
          .mode = GameMode::Waves,
          .wave = 9,
          .score = 9800,
          .bestScore = 9100,
          .bestWave = 8},
         "Score 9800",
         "0 kills",
         "Wave 9   Time 0:00.0",
         "GAME OVER",
         "Wave 9   Score 9800",
         "New best score!",
         kHelp},
        {"a Daily game over, short of the day's best",
         {.playStarted = true,
          .gameOver = true,
          .recorded = true,
          .mode = GameMode::Daily,
          .wave = 6,
          .score = 5200,
          .bestScore = 9100,
          .bestWave = 8},
         "Score 5200",
         "0 kills",
         "Wave 6   Time 0:00.0",
         "GAME OVER",
         "Wave 6   Score 5200",
         "Best today 9100",
         kHelp},
        {"a Daily game over with the day's best",
         {.playStarted = true,
          .gameOver = true,
          .recorded = true,
          .newBest = true,
          .mode = GameMode::Daily,
          .wave = 9,
          .score = 9800,
          .bestScore = 9100},
         "Score 9800",
         "0 kills",
         "Wave 9   Time 0:00.0",
         "GAME OVER",
         "Wave 9   Score 9800",
         "New best today!",
         kHelp},
        {"over, not kept in the records",
         {.playStarted = true, .gameOver = true, .mode = GameMode::Waves, .wave = 2, .score = 300},
         "Score 300",
         "0 kills",
         "Wave 2   Time 0:00.0",
         "GAME OVER",
         "Wave 2   Score 300",
         "",
         kHelp},
    };
    for (const auto& c : cases) {
        const HudText text = hudText(c.state);
        EXPECT_EQ(text.score, c.score) << c.name;
        EXPECT_EQ(text.kills, c.kills) << c.name;
        EXPECT_EQ(text.clock, c.clock) << c.name;
        EXPECT_EQ(text.banner, c.banner) << c.name;
        EXPECT_EQ(text.bannerDetail, c.detail) << c.name;
        EXPECT_EQ(text.bannerRecord, c.record) << c.name;
        EXPECT_EQ(text.bannerHelp, c.help) << c.name;
    }
    EXPECT_EQ(hudText(HudState{}).score, "") << "a Classic game has no score";
}

// The records judge a Waves game by its score alone.
TEST(HudText, AWavesGameIsANewBestByItsScore) {
    GameRecord before;
    before.played = 2;
    before.bestScore = 900;
    before.bestWave = 4;
    // Far above the 3 kills of the game judged below, so a verdict that looked at kills could not
    // call it a new best.
    before.mostKills = 30;
    GameOutcome outcome;
    outcome.mode = GameMode::Waves;
    outcome.kills = 3;
    // One point over the old 900 is a new best; equalling it is not.
    for (const auto& [score, best] : {std::pair{901, true}, std::pair{900, false}}) {
        outcome.score = score;
        // A fresh state each round, so the new best of the first score cannot linger into the
        // second.
        HudState state;
        noteGameRecord(state, before, outcome);
        EXPECT_EQ(state.newBest, best) << score;
        // The state keeps the best from before this game, even when 901 has just beaten it; the
        // display has the game's own score separately.
        EXPECT_EQ(state.bestScore, 900);
        EXPECT_EQ(state.bestWave, 4);
    }

    // A Daily game is judged by the best of its day, which a new day starts without.
    before.day = 20805;
    // Below the all-time 900 on purpose: a Daily score of 600 must count as a new best against the
    // day's 500, though it would not against the overall record.
    before.dayScore = 500;
    outcome.mode = GameMode::Daily;
    // Each tuple holds the day, the score, whether it is a new best, and the earlier best to show.
    // On the recorded day 600 beats 500 and 400 does not. On the next day the 500 no longer
    // counts, so even 10 is a new best and the earlier best reads 0.
    for (const auto& [day, score, best, shown] :
         {std::tuple{20805, 600, true, 500}, std::tuple{20805, 400, false, 500},
          std::tuple{20806, 10, true, 0}}) {
        outcome.day = day;
        outcome.score = score;
        HudState state;
        noteGameRecord(state, before, outcome);
        EXPECT_EQ(state.newBest, best) << day << " " << score;
        EXPECT_EQ(state.bestScore, shown) << day << " " << score;
    }
}

}  // namespace
