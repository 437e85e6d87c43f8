#include "app/GameSession.h"

namespace {

constexpr double kFrameRateWindow = 0.5;

}  // namespace

GameSession::FrameTime GameSession::beginFrame(double wallTime) {
    countFrame(wallTime);
    const double now = clock.now(wallTime);
    if (clock.isPaused()) {
        // Skipped frames leave the last updated time alone, so the first frame after the
        // pause covers the time from the last update to the pause too.
        return {now, 0.0};
    }
    const FrameTime frame{now, now - lastTime};
    lastTime = now;
    return frame;
}

void GameSession::resume(double wallTime) {
    clock.resume(wallTime);
    focusClick = FocusClick::none;
}

void GameSession::focusChanged(bool focused, double wallTime) {
    if (wasFocused && !focused) {
        pause(wallTime);
        focusClick = FocusClick::awaited;
    }
    wasFocused = focused;
}

bool GameSession::menusTakeMouse(bool buttonDown) {
    if (focusClick == FocusClick::awaited && buttonDown) {
        focusClick = FocusClick::held;
    } else if (focusClick == FocusClick::held && !buttonDown) {
        focusClick = FocusClick::none;
    }
    return focusClick == FocusClick::none;
}

void GameSession::restart(double wallTime) {
    clock.restart(wallTime);
    lastTime = 0.0;
    playing = false;
    ended = false;
    decided.reset();
}

void GameSession::noteGameState(bool playStarted, bool gameEnded, double time) {
    // A game won in its first frame, before any control, has no play time to show.
    if (playStarted && !playing && !ended) {
        playing = true;
        playStart = time;
    }
    if (gameEnded && !ended) {
        ended = true;
        endedAt = time;
    }
}

double GameSession::playSeconds(double time) const {
    if (!playing) {
        return 0.0;
    }
    return (ended ? endedAt : time) - playStart;
}

void GameSession::noteDecided(bool won, int killCount, double time) {
    if (!decided) {
        decided = DecidedFigures{won, killCount, playSeconds(time), playing};
    }
}

void GameSession::countFrame(double wallTime) {
    ++rateFrames;
    const double elapsed = wallTime - rateStart;
    if (elapsed >= kFrameRateWindow) {
        frameRate = rateFrames / elapsed;
        rateStart = wallTime;
        rateFrames = 0;
    }
}
