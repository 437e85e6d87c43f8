/*
 * Turns moments into UTC day numbers, and those into seeds, date text and back. civilDate and
 * daysOf undo each other, and dayNamed relies on that to reject dates the calendar lacks. The seed
 * depends on the day number alone, so one UTC day gives one seed in every time zone.
 */
#include "game/DailySeed.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kDaysPer400Years = 146097;

struct CivilDate {
    int year;
    int month;
    int day;
};

// The proleptic Gregorian calendar's date of a day counted from 1970-01-01, and back, by
// whole eras of 400 years, in which the calendar repeats.
CivilDate civilDate(int days) {
    // Counts from 0000-03-01, so a leap day falls at the end of its year. Day 0 becomes 719468:
    // era 4, year 369 of it, day 306, which is 1970-01-01.
    const int shifted = days + 719468;
    // Division truncates towards zero, so negative days are moved first to round down: -1 gives
    // era -1, not 0.
    const int era = (shifted >= 0 ? shifted : shifted - kDaysPer400Years + 1) / kDaysPer400Years;
    const int dayOfEra = shifted - era * kDaysPer400Years;
    // Takes out the leap days before dividing by 365. The last term keeps the era's final day,
    // 146096, in year 399 instead of 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int daysOf(const CivilDate& date) {
    const int year = date.year - (date.month <= 2 ? 1 : 0);
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear =
        (153 * (date.month > 2 ? date.month - 3 : date.month + 9) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPer400Years + dayOfEra - 719468;
}

}  // namespace

int utcDay(std::chrono::system_clock::time_point when) {
    // floor, unlike a plain cast, puts moments before 1970 in the day they fall in.
    return static_cast<int>(std::chrono::floor<std::chrono::days>(when).time_since_epoch().count());
}

int today() {
    return utcDay(std::chrono::system_clock::now());
}

// The day's number mixed through a few multiply-and-shift rounds, so that neighbouring days
// start far apart in the generator's sequence.
unsigned daySeed(int day) {
    // Unsigned arithmetic wraps, so negative days are fine too.
    std::uint32_t mixed = static_cast<std::uint32_t>(day) ^ 0x9E3779B9u;
    mixed = (mixed ^ (mixed >> 16)) * 0x85EBCA6Bu;
    mixed = (mixed ^ (mixed >> 13)) * 0xC2B2AE35u;
    return mixed ^ (mixed >> 16);
}

std::string dayText(int day) {
    const CivilDate date = civilDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<int> dayNamed(std::string_view text) {
    // Exactly "YYYY-MM-DD", a date the calendar has.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                // The -1 fails the range checks below, whichever field it lands in.
                return -1;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
    if (date.year < 0 || date.month < 1 || date.month > 12 || date.day < 1) {
        return std::nullopt;
    }
    const int days = daysOf(date);
    // A day past its month's end spills into a later month: 2023-02-30 comes back as 03-02 and is
    // refused.
    const CivilDate back = civilDate(days);
    if (back.month != date.month || back.day != date.day) {
        return std::nullopt;
    }
    return days;
}
