/*
 * Checks how window-system time is turned into game time. A clock is driven through pauses,
 * resumes and restarts, each stamped with the window-system time at which it happens, and is then
 * read once at a later time. The clock is handed every time as an argument, so the tests need no
 * waiting and their results are exact sums.
 */
#include "game/GameClock.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(GameClock, ReadsTheWindowSystemClockUntilPaused) {
    const GameClock clock;
    for (const double wall : {0.0, 1.5, 83.25173, 1e6}) {
        // Exact equality holds because an untouched clock has nothing to subtract.
        EXPECT_EQ(clock.now(wall), wall);
    }
}

// Each case is a series of pauses and resumes at window-system times, then a reading.
TEST(GameClock, PausesAreCutOutOfTheGameTime) {
    struct Event {
        enum { Pause, Resume, Restart } kind;
        double wall;
    };
    const struct {
        const char* name;
        std::vector<Event> events;
        // Window-system time of the reading; gameTime is what the clock must answer. With two
        // pauses, 10 less the 2 s and 3 s paused is 5.
        double readAt;
        double gameTime;
        bool paused;
    } cases[] = {
        {"standing still while paused", {{Event::Pause, 5.0}}, 20.0, 5.0, true},
        {"a ten-second pause", {{Event::Pause, 5.0}, {Event::Resume, 15.0}}, 20.0, 10.0, false},
        {"two pauses add up",
         {{Event::Pause, 2.0}, {Event::Resume, 4.0}, {Event::Pause, 6.0}, {Event::Resume, 9.0}},
         10.0,
         5.0,
         false},
        {"a repeated pause keeps the first stop",
         {{Event::Pause, 2.0}, {Event::Pause, 3.0}, {Event::Resume, 4.0}},
         5.0,
         3.0,
         false},
        {"a resume without a pause does nothing", {{Event::Resume, 4.0}}, 5.0, 5.0, false},
        {"a restart starts from zero", {{Event::Restart, 30.0}}, 31.5, 1.5, false},
        {"a restart ends a pause",
         {{Event::Pause, 10.0}, {Event::Restart, 30.0}},
         32.0,
         2.0,
         false},
        {"a pause after a restart",
         {{Event::Restart, 30.0}, {Event::Pause, 31.0}, {Event::Resume, 40.0}},
         41.0,
         2.0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clock for each case, so no pause or restart carries over into the next.
        GameClock clock;
        for (const Event& event : c.events) {
            switch (event.kind) {
                case Event::Pause:
                    clock.pause(event.wall);
                    break;
                case Event::Resume:
                    clock.resume(event.wall);
                    break;
                case Event::Restart:
                    clock.restart(event.wall);
                    break;
            }
        }
        // After a restart at 30 and a pause from 31 to 40, reading at 41 gives 41 - 30 - 9 = 2.
        EXPECT_DOUBLE_EQ(clock.now(c.readAt), c.gameTime);
        EXPECT_EQ(clock.isPaused(), c.paused);
    }
}

}  // namespace
