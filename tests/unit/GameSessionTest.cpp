#include "app/GameSession.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Differences of clock values carry the rounding of the larger value.
constexpr double kTolerance = 1e-9;

TEST(GameSession, FramesReadTheWindowClockUntilAPause) {
    GameSession session;
    const GameSession::FrameTime first = session.beginFrame(2.5);
    EXPECT_EQ(first.time, 2.5);
    EXPECT_EQ(first.dt, 2.5) << "the first frame spans the whole start-up";
    const GameSession::FrameTime second = session.beginFrame(2.5 + kFrame);
    EXPECT_EQ(second.time, 2.5 + kFrame);
    EXPECT_NEAR(second.dt, kFrame, kTolerance);
}

// A pause of ten seconds: frames during it stand still, and the first frame after it moves
// on by one frame's time, not by the pause.
TEST(GameSession, APauseIsNeitherGameTimeNorAFrameDelta) {
    GameSession session;
    session.beginFrame(10.0);
    session.pause(10.0);
    for (double wall = 10.0 + kFrame; wall < 20.0; wall += kFrame) {
        const GameSession::FrameTime frame = session.beginFrame(wall);
        EXPECT_EQ(frame.time, 10.0);
        EXPECT_EQ(frame.dt, 0.0);
    }
    session.resume(20.0);
    const GameSession::FrameTime after = session.beginFrame(20.0 + kFrame);
    EXPECT_NEAR(after.time, 10.0 + kFrame, kTolerance);
    EXPECT_NEAR(after.dt, kFrame, kTolerance);
}

TEST(GameSession, LosingTheFocusPausesAndRegainingItDoesNotResume) {
    GameSession session;
    session.focusChanged(true, 1.0);
    EXPECT_FALSE(session.isPaused());
    session.focusChanged(false, 2.0);
    EXPECT_TRUE(session.isPaused());
    session.focusChanged(true, 3.0);
    EXPECT_TRUE(session.isPaused()) << "the player resumes from the menu";
    session.resume(4.0);
    session.focusChanged(false, 5.0);
    session.resume(6.0);
    // A window still without the focus does not pause again every frame.
    session.focusChanged(false, 7.0);
    EXPECT_FALSE(session.isPaused());
}

// The display's clock runs from the first control to the end of the game.
TEST(GameSession, PlayTimeRunsFromTheFirstControlToTheEnd) {
    GameSession session;
    session.noteGameState(false, false, 1.0);
    EXPECT_EQ(session.playSeconds(1.0), 0.0);
    session.noteGameState(true, false, 4.0);
    EXPECT_EQ(session.playSeconds(10.0), 6.0);
    session.noteGameState(true, true, 30.0);
    session.noteGameState(true, true, 31.0);
    EXPECT_EQ(session.playSeconds(50.0), 26.0);

    // A new game starts the clock at 0 and waits for the first control again.
    session.restart(100.0);
    EXPECT_EQ(session.beginFrame(100.5).time, 0.5);
    EXPECT_EQ(session.playSeconds(0.5), 0.0);
    session.noteGameState(true, false, 2.0);
    EXPECT_EQ(session.playSeconds(3.0), 1.0);
}

TEST(GameSession, AGameWonBeforeAnyControlHasNoPlayTime) {
    GameSession session;
    session.noteGameState(false, true, 3.0);
    session.noteGameState(true, true, 8.0);
    EXPECT_EQ(session.playSeconds(9.0), 0.0);
}

TEST(GameSession, RestartEndsAPause) {
    GameSession session;
    session.pause(5.0);
    session.restart(9.0);
    EXPECT_FALSE(session.isPaused());
    EXPECT_NEAR(session.beginFrame(9.0 + kFrame).time, kFrame, kTolerance);
}

// A key held over many frames acts once; each new press acts again.
TEST(GameSession, KeysActOncePerPress) {
    GameSession session;
    const bool held[] = {false, true, true, true, false, true, false};
    const bool acts[] = {false, true, false, false, false, true, false};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(session.pausePressed(held[i]), acts[i]) << "frame " << i;
        EXPECT_EQ(session.restartPressed(held[i]), acts[i]) << "frame " << i;
    }
}

TEST(GameSession, CountsFramesPerSecond) {
    GameSession session;
    for (int i = 1; i <= 120; ++i) {
        session.beginFrame(i / 40.0);
    }
    EXPECT_NEAR(session.framesPerSecond(), 40.0, 1.0);
}

}  // namespace
