#pragma once

#include <string>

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
};

HudText hudText(const HudState& state);
