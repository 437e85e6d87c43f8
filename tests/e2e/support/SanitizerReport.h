#pragma once

#include <string>
#include <vector>

// What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer said in a program's
// standard error, one line per finding, each naming the frames of our own code it passed
// through (src/, tests/) so a report is read at a glance. Leaks allocated at the same frames
// of ours are merged into one line. Empty when the sanitizers said nothing, or when the
// program was not built with them.
std::vector<std::string> sanitizerFindings(const std::string& errors);

// The findings one per line, for a failure message.
std::string joinLines(const std::vector<std::string>& lines);
