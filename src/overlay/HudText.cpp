#include "overlay/HudText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Minutes and seconds with tenths: "0:07.3", "12:40.0".
std::string clockText(double seconds) {
    const long tenths = std::lround(std::max(seconds, 0.0) * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

}  // namespace

HudText hudText(const HudState& state) {
    HudText text;
    text.kills =
        "Kills " + std::to_string(state.killCount) + " / " + std::to_string(state.killsToWin);
    text.clock = "Time " + clockText(state.playSeconds);
    if (!state.playStarted && !state.won) {
        text.hint =
            "W A S D tumble   Space jump   Left button fire   Mouse look   P pause   "
            "Esc quit";
    }
    if (state.showFps) {
        text.frameRate = std::to_string(std::lround(state.framesPerSecond)) + " FPS";
    }
    // A game can be both won and lost (a hit after the win, or shots still in flight after
    // the hit completing the target); reaching the target counts.
    if (state.won) {
        text.banner = "YOU WON";
        // The clock the display has shown all game, not the console's process time.
        text.bannerDetail = "TIME: " + clockText(state.playSeconds);
    } else if (state.gameOver) {
        text.banner = "GAME OVER";
        text.bannerDetail = "Kills " + std::to_string(state.killCount);
    }
    if (!text.banner.empty()) {
        text.bannerHelp = "R play again    Esc quit";
    }
    return text;
}
