#include "overlay/HudText.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

const char* const kHint =
    "W A S D tumble   Space jump   Left button fire   Mouse look   P pause   Esc quit";
const char* const kHelp = "R play again    Esc quit";

// The display for each state of the game: before play, playing, won, lost, and both.
TEST(HudText, ShowsWhereTheGameStands) {
    const struct {
        const char* name;
        HudState state;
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
          .playSeconds = 61.0,
          .winTime = 83.25173f},
         {"Kills 20 / 20", "Time 1:01.0", "", "", "YOU WON", "TIME: 83.2517", kHelp, "", "",
          false}},
        {"won in the first frame, before any control",
         {.won = true, .killsToWin = 0, .winTime = 3.0f},
         {"Kills 0 / 0", "Time 0:00.0", "", "", "YOU WON", "TIME: 3", kHelp, "", "", false}},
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
          .winTime = 456.7891f},
         {"Kills 5 / 5", "Time 0:00.0", "", "", "YOU WON", "TIME: 456.789", kHelp, "", "", false}},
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
          .winTime = 3.0f,
          .winRecorded = true,
          .newBest = true},
         {"Kills 0 / 0", "Time 1:10.0", "", "", "YOU WON", "TIME: 3", kHelp, "", "New best: 1:10.0",
          true}},
        {"won slower than the best",
         {.playStarted = true,
          .won = true,
          .killsToWin = 0,
          .playSeconds = 70.04,
          .winTime = 3.0f,
          .winRecorded = true,
          .bestSeconds = 65.0},
         {"Kills 0 / 0", "Time 1:10.0", "", "", "YOU WON", "TIME: 3", kHelp, "",
          "This game 1:10.0   Best 1:05.0", false}},
    };
    for (const auto& c : cases) {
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
        EXPECT_EQ(text.newBest, c.text.newBest);
    }
}

// The banner's time is the console's, digit for digit, whatever the value.
TEST(HudText, WinTimeReadsAsTheConsolePrintsIt) {
    for (const float time : {83.25173f, 90.5f, 1234567.0f, 0.000123456f}) {
        std::ostringstream console;
        console << "YOU WON!!! TIME: " << time << "\n";
        HudState state;
        state.won = true;
        state.winTime = time;
        EXPECT_EQ("YOU WON!!! " + hudText(state).bannerDetail + "\n", console.str());
    }
}

}  // namespace
