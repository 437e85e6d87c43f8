#include "overlay/HudText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kKillPopSeconds = 0.25;
constexpr double kKillPopGrowth = 0.4;

// The records' word on a win: this game's time on the display's clock against the best.
std::string recordText(const HudState& state) {
    if (!state.won || !state.winRecorded) {
        return {};
    }
    if (state.newBest) {
        return "New best: " + clockText(state.playSeconds);
    }
    return "This game " + clockText(state.playSeconds) + "   Best " + clockText(state.bestSeconds);
}

void wavesText(const HudState& state, HudText& text) {
    text.kills = "Score " + std::to_string(state.score);
    if (state.multiplier > 1) {
        text.kills += "  x" + std::to_string(state.multiplier);
    }
    text.clock = "Wave " + std::to_string(state.wave) + "   " + text.clock;
    if (state.gameOver) {
        text.banner = "GAME OVER";
        text.bannerDetail =
            "Wave " + std::to_string(state.wave) + "   Score " + std::to_string(state.score);
        const int best = state.bestScore.value_or(0);
        text.newBest = state.score > best;
        text.bannerRecord = text.newBest ? "New best score!"
                                         : "Best " + std::to_string(best) + " (wave " +
                                               std::to_string(state.bestWave) + ")";
    } else if (state.waveCalm) {
        text.banner = "WAVE " + std::to_string(state.wave);
        text.bannerDetail = state.wave == 1 ? "Get ready" : "Wave cleared. Get ready";
    }
}

}  // namespace

std::string clockText(double seconds) {
    const long tenths = std::lround(std::max(seconds, 0.0) * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

HudText hudText(const HudState& state) {
    HudText text;
    text.kills =
        "Kills " + std::to_string(state.killCount) + " / " + std::to_string(state.killsToWin);
    text.clock = "Time " + clockText(state.playSeconds);
    if (state.lives > 1) {
        text.lives = "Lives " + std::to_string(state.livesLeft);
    }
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
    text.bannerRecord = recordText(state);
    text.newBest = !text.bannerRecord.empty() && state.newBest;
    if (state.waves) {
        text.banner.clear();
        wavesText(state, text);
    }
    if (state.won || state.gameOver) {
        text.bannerHelp = "R play again    Esc quit";
    }
    return text;
}

float killCountScale(double seconds) {
    if (seconds < 0.0 || seconds >= kKillPopSeconds) {
        return 1.0f;
    }
    // At full size at once, then back down along a softening curve.
    const double left = 1.0 - seconds / kKillPopSeconds;
    return static_cast<float>(1.0 + kKillPopGrowth * left * left);
}

void noteWaveRecord(HudState& state, const GameRecord& before) {
    state.bestScore = before.bestScore;
    state.bestWave = before.bestWave.value_or(0);
}

void noteWinRecord(HudState& state, const GameRecord& before, const GameOutcome& outcome) {
    state.winRecorded = outcome.won;
    state.newBest = isNewBest(before, outcome);
    state.bestSeconds = before.bestSeconds.value_or(0.0);
}
