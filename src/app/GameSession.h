#pragma once

#include <optional>

#include "game/GameClock.h"

// The main loop's records around the frame update: the game clock with its pause, the play
// time the display shows, the frame rate, and the P and R keys, which act once per press.
// Plain logic, driven with window-system times, so tests run it without a window.
class GameSession {
public:
    struct FrameTime {
        // Game seconds: the clock the frame update and the win line use.
        double time;
        double dt;
    };

    // Reads the clock for a new frame. While paused the time stands still and dt is 0; the
    // main loop then skips the frame update.
    FrameTime beginFrame(double wallTime);

    bool isPaused() const { return clock.isPaused(); }
    void pause(double wallTime) { clock.pause(wallTime); }
    void resume(double wallTime);
    // A window that had the focus and loses it pauses the game; gaining it resumes nothing.
    void focusChanged(bool focused, double wallTime);
    // Whether the menus may read the mouse this frame, given whether its left button is down.
    // After the focus was lost, the first click that comes only gives the window its focus
    // back: the menus ignore the mouse from its press to its release. A resume forgets it.
    bool menusTakeMouse(bool buttonDown);

    // A new game: the clock starts at 0, as a new process's clock does at start-up, and the
    // play time waits for the first control again.
    void restart(double wallTime);

    // What the frame update left behind, at the frame's game time.
    void noteGameState(bool playStarted, bool ended, double time);
    // Game seconds since the first control, stopped when the game ended.
    double playSeconds(double time) const;

    // A decided game as the display, its banner and the records show it: the outcome, the
    // kills and the play time of the frame that decided it, held while enemies go on
    // destroying each other (or celebrating the win) until a new game starts.
    struct DecidedFigures {
        bool won;
        int kills;
        double playSeconds;
        // Whether the game was decided after the first control: one decided before it (a
        // kill target of 0, won in its first frame) was not played.
        bool played = true;
    };
    // Call after every frame of a decided game; only the first call of a game counts.
    void noteDecided(bool won, int killCount, double time);
    const std::optional<DecidedFigures>& decidedFigures() const { return decided; }

    // Frames per second over the last half second or more of window-system time.
    double framesPerSecond() const { return frameRate; }

    // True once per press: the first frame a held key is seen down.
    bool pausePressed(bool down) { return pauseKey.pressed(down); }
    bool restartPressed(bool down) { return restartKey.pressed(down); }

private:
    class KeyEdge {
    public:
        bool pressed(bool down) {
            const bool edge = down && !wasDown;
            wasDown = down;
            return edge;
        }

    private:
        bool wasDown = false;
    };

    void countFrame(double wallTime);

    GameClock clock;
    // Starts at 0, so the first frame's delta is the whole start-up time.
    double lastTime = 0.0;
    // A window that never had the focus (one opened behind another) has none to lose.
    bool wasFocused = false;
    enum class FocusClick { none, awaited, held };
    FocusClick focusClick = FocusClick::none;
    bool playing = false;
    double playStart = 0.0;
    bool ended = false;
    double endedAt = 0.0;
    std::optional<DecidedFigures> decided;
    double rateStart = 0.0;
    int rateFrames = 0;
    double frameRate = 0.0;
    KeyEdge pauseKey;
    KeyEdge restartKey;
};
