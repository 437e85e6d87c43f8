/*
 * Checks how a moment becomes a UTC day number, how that number becomes a date text and back, and
 * how it becomes a seed, along with the table of game modes and their words. Days are plain ints
 * with 1970-01-01 as day 0 and earlier days negative, so the cases join up: the 20805 that utcDay
 * gives for 18 December 2026 is the number dayText writes as 2026-12-18.
 */
#include "game/DailySeed.h"

#include <chrono>
#include <set>

#include <gtest/gtest.h>

#include "game/GameModes.h"

namespace {

using namespace std::chrono;

TEST(DailySeed, DaysReadAndWriteAsDates) {
    const struct {
        int day;
        const char* text;
    } cases[] = {
        {0, "1970-01-01"},       {-1, "1969-12-31"},      {59, "1970-03-01"},
        {11016, "2000-02-29"},   {20805, "2026-12-18"},   {20819, "2027-01-01"},
        {-719468, "0000-03-01"}, {2932896, "9999-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dayText(c.day), c.text);
        EXPECT_EQ(dayNamed(c.text), c.day);
    }
    // Some of these are dates the calendar lacks (2026 is no leap year), others stray from the
    // ten-character form, if only by a trailing blank.
    for (const char* notADay :
         {"", "2026-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-1-01", "2026/01/01",
          "20260101", "2026-01-01 ", "-026-01-01", "2026-01-0x"}) {
        EXPECT_EQ(dayNamed(notADay), std::nullopt) << notADay;
    }
}

// The day turns at midnight UTC, wherever the player is.
TEST(DailySeed, TheDayTurnsAtMidnightUtc) {
    const sys_days december18{year{2026} / December / 18};
    EXPECT_EQ(utcDay(december18), 20805);
    EXPECT_EQ(utcDay(december18 + hours{23} + minutes{59} + seconds{59}), 20805);
    EXPECT_EQ(utcDay(december18 - seconds{1}), 20804);
    EXPECT_EQ(utcDay(december18 + days{1}), 20806);
    EXPECT_EQ(utcDay(sys_days{} - milliseconds{1}), -1) << "before 1970 rounds down";
}

// One seed a day, the same for every player of it; neighbouring days start apart.
TEST(DailySeed, EachDayHasItsOwnSeed) {
    EXPECT_EQ(daySeed(20805), daySeed(20805));
    std::set<unsigned> seeds;
    for (int day = 20000; day < 21000; ++day) {
        seeds.insert(daySeed(day));
    }
    EXPECT_EQ(seeds.size(), 1000u);
    EXPECT_EQ(gameMode(GameMode::Daily).seeding, Seeding::EachDay);
}

// Every mode's word names it and no other; a word of none names none.
TEST(GameModes, EachWordNamesItsMode) {
    const std::span<const GameModeRow> modes = gameModes();
    // This must stop the test on failure, since the loop indexes the words by the table's
    // positions.
    ASSERT_EQ(gameModeWords().size(), modes.size());
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(gameModeWords()[i], modes[i].word);
        EXPECT_EQ(gameModeNamed(modes[i].word), static_cast<GameMode>(i)) << modes[i].word;
    }
    EXPECT_EQ(gameModeNamed("Waves"), std::nullopt);
    EXPECT_EQ(gameModeNamed(""), std::nullopt);
}

}  // namespace
