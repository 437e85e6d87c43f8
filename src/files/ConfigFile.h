#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Key to value text, compared byte-wise, so keys are case-sensitive.
using ConfigMap = std::map<std::string, std::string>;

// The one map read from "config.cfg"; the settings, and a replay's settings, are computed
// from it.
extern ConfigMap configMap;

// Reads the configuration file at `path` into `into`. A file that cannot be opened prints
// "Unable to open file" and the file's name on a line of its own on standard output, and
// leaves `into` as it was. A line with text but no "=" is skipped with a warning on standard
// error naming it. A file that is not a regular file (a FIFO, a device) or holds more than a
// megabyte is not read: one line on standard error names it, and `into` stays as it was.
void readConfigFile(const std::string& path, ConfigMap& into);

// The lines of a configuration file's text, read as readConfigFile reads them; `path` names
// the file in the warnings.
void readConfigText(const std::string& text, const std::string& path, ConfigMap& into);

// Why the reader says "Unable to open file" for `path` ("No such file or directory", "Is a
// directory"); none when it can open it (a file it opens but refuses, it names itself).
std::optional<std::string> configFileProblem(const std::string& path);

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

// A decimal setting's value: atof's reading, or nothing when the number goes on with a decimal
// comma ("0,5", which atof reads as 0 and so muted a volume without a word).
std::optional<float> configDecimal(std::string_view text);

// The key a line of the file gives, as the reader sees it; none for a comment line. A UTF-8
// byte-order mark before it, as some editors write at the start of a file, is no part of it.
std::optional<std::string> configLineKey(std::string_view line);
