#include "app/GameSession.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "support/LogicAssets.h"
#include "support/ProcessState.h"
#include "support/ScriptedInput.h"
#include "support/StdoutCapture.h"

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

// The celebration after a win goes on killing and the clock goes on running; the display
// keeps the figures of the win until a new game starts.
TEST(GameSession, TheDisplayHoldsTheWinningFiguresThroughTheCelebration) {
    GameSession session;
    session.noteGameState(true, false, 10.0);
    const struct {
        double time;
        bool won;
        int kills;
    } frames[] = {{50.0, false, 19}, {60.0, true, 20}, {61.0, true, 23}, {300.0, true, 179}};
    for (const auto& frame : frames) {
        session.noteGameState(true, frame.won, frame.time);
        if (frame.won) {
            session.noteDecided(true, frame.kills, frame.time);
        }
    }
    ASSERT_TRUE(session.decidedFigures().has_value());
    EXPECT_TRUE(session.decidedFigures()->won);
    EXPECT_EQ(session.decidedFigures()->kills, 20);
    EXPECT_EQ(session.decidedFigures()->playSeconds, 50.0);
    EXPECT_EQ(session.playSeconds(300.0), 50.0);

    session.restart(400.0);
    EXPECT_FALSE(session.decidedFigures().has_value()) << "a new game is not decided yet";
}

// Nor was it played: with a kill target of 0 the records once kept a win in 0:00.0 for it.
TEST(GameSession, AGameWonBeforeAnyControlHasNoPlayTime) {
    GameSession session;
    session.noteGameState(false, true, 3.0);
    session.noteDecided(true, 0, 3.0);
    session.noteGameState(true, true, 8.0);
    EXPECT_EQ(session.playSeconds(9.0), 0.0);
    ASSERT_TRUE(session.decidedFigures());
    EXPECT_FALSE(session.decidedFigures()->played);

    GameSession played;
    played.noteGameState(true, false, 3.0);
    played.noteGameState(true, true, 8.0);
    played.noteDecided(true, 20, 8.0);
    EXPECT_TRUE(played.decidedFigures()->played);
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

// The click that gives the window its focus back lands on the menu; from its press to its
// release the menus hear no button. Any other click reaches them.
TEST(GameSession, TheClickThatReturnsTheFocusOnlyFocuses) {
    const struct {
        const char* name;
        std::vector<std::pair<bool, bool>> frames;  // focused, left button down
        std::vector<bool> menusTakeMouse;
    } cases[] = {
        {"focus lost, then a click gives it back",
         {{true, false}, {false, false}, {true, true}, {true, true}, {true, false}, {true, true}},
         {true, false, false, false, true, true}},
        {"the focus comes back first, the click later",
         {{true, false}, {false, false}, {true, false}, {true, false}, {true, true}, {true, false}},
         {true, false, false, false, false, true}},
        {"a click quicker than a frame",
         {{true, false}, {false, false}, {true, true}, {true, false}},
         {true, false, false, true}},
        {"never lost", {{true, true}, {true, false}, {true, true}}, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession session;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            session.focusChanged(c.frames[i].first, static_cast<double>(i));
            EXPECT_EQ(session.menusTakeMouse(c.frames[i].second), c.menusTakeMouse[i])
                << "frame " << i;
        }
    }
    // A resume (P) forgets the awaited click.
    GameSession session;
    session.focusChanged(true, 0.0);
    session.focusChanged(false, 1.0);
    session.focusChanged(true, 2.0);
    session.resume(3.0);
    EXPECT_TRUE(session.menusTakeMouse(true));
}

TEST(GameSession, CountsFramesPerSecond) {
    GameSession session;
    for (int i = 1; i <= 120; ++i) {
        session.beginFrame(i / 40.0);
    }
    EXPECT_NEAR(session.framesPerSecond(), 40.0, 1.0);
}

}  // namespace

namespace {

// A whole scripted game on the real level, driven the way the main loop drives it: frames
// come at window-system times, the session turns them into game times, and paused frames
// skip the update. Frames are 1/64 s apart and the pause lasts 10 s, all exact in binary, so
// a pause changes no game time by even a rounding step.
class PausedGame : public ::testing::Test {
protected:
    static constexpr double kFrameTime = 1.0 / 64.0;
    static constexpr double kStart = 1.0;
    static constexpr double kBudget = 120.0;

    struct Outcome {
        std::string console;
        double winTime = 0.0;
        int killCount = 0;
        glm::vec3 playerPosition{};
    };

    void SetUp() override {
        resetProcessState();
        settings.godMode = true;
        settings.killsToWin = 5;
    }

    void TearDown() override {
        endGame();
        resetProcessState();
    }

    // Jumps to start play, then fires while turning slowly, until the kill target is met.
    // `pauseAt` is a window-system time at which the game is paused for `pauseLength`.
    Outcome play(double pauseAt, double pauseLength) {
        startGame(logicAssets());
        ScriptedInput script;
        script.hold(GLFW_KEY_SPACE, kStart + 0.5, kStart + 0.55)
            .holdButton(GLFW_MOUSE_BUTTON_LEFT, kStart + 1.5, kStart + kBudget)
            .moveCursor({4.0, 0.0}, kStart + 1.5, kStart + kBudget);
        input = &script;
        GameSession session;
        const StdoutCapture console;
        for (std::int64_t n = 0; !gameState.won && n * kFrameTime < kBudget + pauseLength; ++n) {
            const double wall = kStart + static_cast<double>(n) * kFrameTime;
            if (wall == pauseAt) {
                session.pause(wall);
            }
            if (wall == pauseAt + pauseLength) {
                session.resume(wall);
            }
            const GameSession::FrameTime frame = session.beginFrame(wall);
            if (!session.isPaused()) {
                script.setTime(frame.time);
                updateFrame(frame.time, frame.dt);
            }
        }
        return {console.text(), gameState.endTime, gameState.killCount, player->position};
    }
};

TEST_F(PausedGame, WinsWithTheSameGameTimeAsAGameNeverPaused) {
    const Outcome straight = play(-1.0, 0.0);
    ASSERT_TRUE(gameState.won) << "kills: " << straight.killCount;
    endGame();
    // Paused in the middle of play, with shots in flight and enemies tumbling.
    const Outcome paused = play(kStart + 3.0, 10.0);
    ASSERT_TRUE(gameState.won);

    EXPECT_EQ(paused.console, straight.console);
    EXPECT_EQ(paused.winTime, straight.winTime);
    EXPECT_EQ(paused.killCount, straight.killCount);
    EXPECT_EQ(paused.playerPosition, straight.playerPosition);
    EXPECT_GT(straight.winTime, kStart + 3.0) << "the pause must fall inside the game";
}

}  // namespace
