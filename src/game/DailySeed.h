#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The Daily mode's day: a calendar day in UTC, counted from 1970-01-01, so that every
// player of a day, wherever they are, plays the same one.
int utcDay(std::chrono::system_clock::time_point when);
int today();

// The seed of a day's game: every player of that day meets the same waves.
unsigned daySeed(int day);

// A day as the records write it, "2026-12-18", and back; none for a text that is not one.
std::string dayText(int day);
std::optional<int> dayNamed(std::string_view text);
