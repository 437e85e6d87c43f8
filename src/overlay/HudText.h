#pragma once

#include <optional>
#include <string>

#include "config/Records.h"

// Where the game stands, as the on-screen display shows it. Filled by the game loop each frame.
struct HudState {
    bool playStarted = false;
    bool won = false;
    bool gameOver = false;
    int killCount = 0;
    int killsToWin = 0;
    // Game seconds since the first control, stopped at the end of the game. After a win the
    // game keeps the kill count and this clock as they were at the win.
    double playSeconds = 0.0;
    bool showFps = false;
    double framesPerSecond = 0.0;
    // The lives the game began with and those still left; shown only when there are several.
    int lives = 1;
    int livesLeft = 1;
    // For a win kept in the records: whether it beat the best, and otherwise the best it
    // did not beat, in game seconds from the first control.
    bool winRecorded = false;
    bool newBest = false;
    double bestSeconds = 0.0;
    // The Waves mode: the wave under way (or announced, in the calm before it), the score,
    // the multiplier of kills in a row while it may go on, and the setup's best score and
    // wave from before this game.
    bool waves = false;
    int wave = 0;
    bool waveCalm = false;
    int score = 0;
    int multiplier = 1;
    std::optional<int> bestScore{};
    int bestWave = 0;
};

// The lines of the on-screen display; an empty line is not shown.
struct HudText {
    std::string kills;
    std::string clock;
    // One line of controls before the first one is used.
    std::string hint;
    std::string frameRate;
    // "YOU WON" or "GAME OVER" once the game has ended, with a line of detail and one that
    // says how to go on.
    std::string banner;
    std::string bannerDetail;
    std::string bannerHelp;
    // "Lives 2" under the clock in a game of several lives.
    std::string lives;
    // Under a win's detail: "New best: 1:10.2", or this game's time beside the best.
    std::string bannerRecord;
    bool newBest = false;
};

HudText hudText(const HudState& state);

// The kill count's size against its usual one `seconds` after a kill: it pops up by 40% and
// shrinks back to exactly 1 within a quarter of a second.
float killCountScale(double seconds);

// Notes the setup's best score and wave from before a Waves game, for its end banner.
void noteWaveRecord(HudState& state, const GameRecord& before);

// Marks a win as kept in the records, `before` being its setup's record from before the game.
void noteWinRecord(HudState& state, const GameRecord& before, const GameOutcome& outcome);

// Minutes and seconds with tenths, as the display's clock shows them: "0:07.3", "12:40.0".
std::string clockText(double seconds);
