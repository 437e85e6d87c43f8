#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/WholeFile.h"

// A whole file read as text, or why it was not.
struct TextFile {
    std::string text;
    // Empty when the file was read; otherwise the reason, to follow the file's name: the
    // system's own ("No such file or directory", "Is a directory"), "not a regular file" or
    // "larger than N bytes".
    std::string problem;
    // The file could not even be opened (missing, forbidden), as opposed to opened and
    // refused.
    bool unopened = false;
};

// Reads a file the game takes as text: only a regular file (a FIFO could block start-up for
// good, a device such as /dev/zero never ends), and only up to `largest` bytes. The open
// itself never waits, whatever the file is.
TextFile readTextFile(const std::string& path, std::size_t largest);

// Writes all of `text` to the open file, going on after a signal interrupts the write; false
// with errno set when the system refuses the rest (a full disk, a file-size limit). A refused
// write may still have written part of the text.
bool writeWhole(int descriptor, std::string_view text);
