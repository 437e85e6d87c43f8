#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Key to value text, compared byte-wise, so keys are case-sensitive.
using ConfigMap = std::map<std::string, std::string>;

// The one map read from "config.cfg"; only the settings computation reads it.
extern ConfigMap configMap;

// Fills configMap from "config.cfg" in the working directory.
void readConfigFile();

// The same reader for any file. A file that cannot be opened prints "Unable to open file"
// and the file's name on a line of its own on standard output, and leaves `into` as it was.
// A line with text but no "=" is skipped with a warning on standard error naming it. A file
// that is not a regular file (a FIFO, a device) or holds more than a megabyte is not read:
// one line on standard error names it, and `into` stays as it was.
void readConfigFile(const std::string& path, ConfigMap& into);

// Removes leading and trailing blanks, tabs, carriage returns and line feeds.
std::string trimWhitespace(std::string_view text);
// The same, as the part of `text` that stays, so a writer can replace it in place.
std::string_view trimmedView(std::string_view text);

// atoi's reading of a value (white space, sign, digits up to the first non-digit, 0 without
// digits), saturating at the 32-bit limits instead of overflowing.
int configInteger(std::string_view text);

// atof's reading of a value: white space, then the longest number, 0 without one. The game
// never sets a locale, so the decimal point is always '.'.
float configFloat(std::string_view text);

// The key a line of the file gives, as the reader sees it; none for a comment line.
std::optional<std::string> configLineKey(std::string_view line);
