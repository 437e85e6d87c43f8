/*
 * Hands reading to readWholeFile, moving its result into a TextFile, and writes text through an
 * open descriptor.
 */
#include "files/TextFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

TextFile readTextFile(const std::string& path, std::size_t largest) {
    WholeFile read = readWholeFile(path, largest);
    return {std::move(read.bytes), std::move(read.problem), read.unopened};
}

bool writeWhole(int descriptor, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        // The system may take only part: if 4 of 10 bytes go, the next call offers the other 6.
        written += static_cast<std::size_t>(n);
    }
    return true;
}
