#pragma once

#include <optional>
#include <string>

#include "records/Records.h"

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
    // For a game kept in the records: whether it set its setup's best, and otherwise the
    // best it did not beat. A win is judged by its time, in game seconds from the first
    // control, a lost game by its kills.
    bool recorded = false;
    bool newBest = false;
    double bestSeconds = 0.0;
    int bestKills = 0;
    // Dynamic resolution is offered to a player whose machine draws on its CPU.
    bool offerDynamicResolution = false;
    // The arena in play and the player's best time on it with this setup, if any.
    std::string arenaTitle{};
    std::optional<double> arenaBestSeconds{};
    // The mode played. In a mode of waves: the wave under way (or announced, in the calm
    // before it), the score, the multiplier of kills in a row while it may go on, and, for a
    // game kept in the records, the setup's best score and wave from before it (in the Daily
    // mode, the best score of the day).
    GameMode mode = GameMode::Classic;
    int wave = 0;
    bool waveCalm = false;
    int score = 0;
    int multiplier = 1;
    int bestScore = 0;
    int bestWave = 0;
    // Before the first control of a Waves game: the best score on this arena and setup.
    std::optional<int> arenaBestScore{};
};

// The lines of the on-screen display; an empty line is not shown.
struct HudText {
    std::string kills;
    std::string clock;
    // One line of controls before the first one is used, under the offer of dynamic
    // resolution while it stands.
    std::string hint;
    std::string frameRate;
    // "YOU WON" or "GAME OVER" once the game has ended, with a line of detail and one that
    // says how to go on.
    std::string banner;
    std::string bannerDetail;
    std::string bannerHelp;
    // "Lives 2" under the clock in a game of several lives.
    std::string lives;
    // Under the banner's detail: "New best: 1:10.2", or this game's time beside the best; for
    // a lost game "New best: 12 kills" or "Best 15 kills"; for a Waves game "New best score"
    // or the best score and its wave.
    std::string bannerRecord;
    bool newBest = false;
    // The Waves mode's score and multiplier over the kills, "Score 1250  x3"; empty in a
    // Classic game.
    std::string score{};
};

HudText hudText(const HudState& state);

// The line over the controls before the first one is used: the arena's title, the best time
// on it and the key that opens the New game page. Empty once play has started or without a
// title.
std::string arenaLineText(const HudState& state);

// The kill count's size (the score's in Waves) against its usual one `seconds` after a kill: it
// pops up by 40% and shrinks back to exactly 1 within a quarter of a second.
float killCountScale(double seconds);

// Marks a decided game as kept in the records, `before` being its setup's record from
// before the game.
void noteGameRecord(HudState& state, const GameRecord& before, const GameOutcome& outcome);

// Minutes and seconds with tenths, as the display's clock shows them: "0:07.3", "12:40.0".
std::string clockText(double seconds);
