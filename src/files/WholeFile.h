#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The starts of the reasons a file is refused though it opened, for callers that word them
// their own way.
inline constexpr std::string_view kNotRegularFile = "not a regular file";
inline constexpr std::string_view kLargerThan = "larger than ";

// A whole file's bytes, or why they were not read.
struct WholeFile {
    std::string bytes;
    // Empty when the file was read; otherwise the reason, to follow the file's name: the
    // system's own ("No such file or directory", "Is a directory"), "not a regular file" or
    // "larger than N bytes".
    std::string problem;
    // The file could not even be opened (missing, forbidden), as opposed to opened and
    // refused.
    bool unopened = false;
};

// Reads a file the game loads whole: only a regular file (a FIFO could block start-up, or
// the music's thread, for good; a device such as /dev/zero never ends), and only up to
// `largest` bytes. The open itself never waits, whatever the file is.
WholeFile readWholeFile(const std::string& path, std::size_t largest);
