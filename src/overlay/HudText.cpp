#include "overlay/HudText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kKillPopSeconds = 0.25;
constexpr double kKillPopGrowth = 0.4;

std::string killsText(int kills) {
    return std::to_string(kills) + (kills == 1 ? " kill" : " kills");
}

// The records' word on a decided game: a win's time on the display's clock against the best,
// a lost game's kills against the most of the setup's lost games.
std::string recordText(const HudState& state) {
    if (!state.recorded) {
        return {};
    }
    if (state.won) {
        if (state.newBest) {
            return "New best: " + clockText(state.playSeconds);
        }
        return "This game " + clockText(state.playSeconds) + "   Best " +
               clockText(state.bestSeconds);
    }
    if (state.newBest) {
        return "New best: " + killsText(state.killCount);
    }
    // A game lost without a kill, with no lost game before it to compare with, says nothing.
    return state.bestKills > 0 ? "Best " + killsText(state.bestKills) : std::string();
}

// A lost game sets the best with more kills than any lost game before it; the first one with
// any kill at all does.
bool isNewMostKills(const GameRecord& before, const GameOutcome& outcome) {
    return !outcome.won && outcome.kills > before.mostKills.value_or(0);
}

// A game of waves has no target: the score over the kills, the wave beside the clock, and the
// end banner's record is the best score (of the day, in the Daily mode).
void wavesText(const HudState& state, HudText& text) {
    text.score = "Score " + std::to_string(state.score);
    if (state.multiplier > 1) {
        text.score += "  x" + std::to_string(state.multiplier);
    }
    text.kills = killsText(state.killCount);
    text.clock = "Wave " + std::to_string(state.wave) + "   " + text.clock;
    text.bannerRecord.clear();
    text.newBest = false;
    if (state.gameOver) {
        text.banner = "GAME OVER";
        text.bannerDetail =
            "Wave " + std::to_string(state.wave) + "   Score " + std::to_string(state.score);
        if (state.recorded) {
            text.newBest = state.newBest;
            const bool daily = gameMode(state.mode).records == RecordColumns::Days;
            text.bannerRecord = state.newBest ? (daily ? "New best today!" : "New best score!")
                                : daily       ? "Best today " + std::to_string(state.bestScore)
                                        : "Best " + std::to_string(state.bestScore) + " (wave " +
                                              std::to_string(state.bestWave) + ")";
        }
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
        if (state.offerDynamicResolution) {
            text.hint =
                "No graphics card: Y turns on dynamic resolution for smoother play, N "
                "keeps the full picture\n" +
                text.hint;
        }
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
    if (playsWaves(state.mode)) {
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

void noteGameRecord(HudState& state, const GameRecord& before, const GameOutcome& outcome) {
    state.recorded = true;
    state.bestScore = before.bestScore.value_or(0);
    state.bestWave = before.bestWave.value_or(0);
    if (gameMode(outcome.mode).records == RecordColumns::Days) {
        // The day's best: a new day starts with none.
        state.bestScore = before.day == outcome.day ? before.dayScore.value_or(0) : 0;
    }
    if (gameMode(outcome.mode).scores) {
        state.newBest = outcome.score > state.bestScore;
    } else {
        state.newBest = isNewBest(before, outcome) || isNewMostKills(before, outcome);
    }
    state.bestSeconds = before.bestSeconds.value_or(0.0);
    state.bestKills = before.mostKills.value_or(0);
}

std::string arenaLineText(const HudState& state) {
    if (state.playStarted || state.won || state.arenaTitle.empty()) {
        return "";
    }
    if (playsWaves(state.mode)) {
        const std::string best = state.arenaBestScore
                                     ? "Best score " + std::to_string(*state.arenaBestScore)
                                     : std::string("No score yet");
        return state.arenaTitle + "   " + gameMode(state.mode).title + "   " + best +
               "   N new game";
    }
    const std::string best = state.arenaBestSeconds ? "Best " + clockText(*state.arenaBestSeconds)
                                                    : std::string("Not won yet");
    return state.arenaTitle + "   " + best + "   N new game";
}
