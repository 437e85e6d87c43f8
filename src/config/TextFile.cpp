/*
 * Reads a whole regular file into memory under a size limit, and writes a text out in full. A read
 * opens the path, checks the kind and size of what it opened, then appends blocks until the end. A
 * failed system call comes back as a problem text, without the part already read.
 */
#include "config/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Closes the descriptor however the read ends.
class OpenFile {
public:
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before the
    // check for a regular file could refuse it.
    explicit OpenFile(const std::string& path)
        : descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor;
};

TextFile failed(std::string problem, bool unopened = false) {
    TextFile file;
    file.problem = std::move(problem);
    file.unopened = unopened;
    return file;
}

}  // namespace

TextFile readTextFile(const std::string& path, std::size_t largest) {
    const OpenFile open(path);
    if (open.descriptor < 0) {
        return failed(std::strerror(errno), true);
    }
    struct stat status {};
    if (::fstat(open.descriptor, &status) != 0) {
        return failed(std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return failed(std::strerror(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return failed(std::string(kNotRegularFile));
    }
    const std::string tooLarge = std::string(kLargerThan) + std::to_string(largest) + " bytes";
    // Refuses an oversized file before reading any of it; one of exactly the largest size passes.
    if (static_cast<std::size_t>(status.st_size) > largest) {
        return failed(tooLarge);
    }
    TextFile file;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(open.descriptor, buffer, sizeof buffer);
        // A signal interrupted the call before it read anything, so it is simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return failed(std::strerror(errno));
        }
        if (n == 0) {
            return file;
        }
        // A file still growing while it is read is held to the same limit.
        if (file.text.size() + static_cast<std::size_t>(n) > largest) {
            return failed(tooLarge);
        }
        file.text.append(buffer, static_cast<std::size_t>(n));
    }
}

// A write may take only part of the text: if 4 of 10 bytes go out, the next call offers the other
// 6. After a failure the earlier part stays written; the descriptor is left open either way.
bool writeWhole(int descriptor, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, since repeating a write that makes no progress could loop
        // forever.
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}
