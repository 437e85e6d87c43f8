/*
 * Reads a whole regular file into memory, or says why not. readWholeFile opens the path, asks the
 * open descriptor what it is and how large, and only then reads, so the file that was checked is
 * the file that is read. Each refusal goes out through failed(), and OpenFile closes the
 * descriptor on every return.
 */
#include "files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Closes the descriptor however the read ends.
class OpenFile {
public:
    // O_NONBLOCK lets the open of a FIFO with no writer return at once; the file's kind is checked
    // afterwards.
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

WholeFile failed(std::string problem, bool unopened = false) {
    WholeFile file;
    file.problem = std::move(problem);
    file.unopened = unopened;
    return file;
}

}  // namespace

WholeFile readWholeFile(const std::string& path, std::size_t largest) {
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
    // Tested before the reserve below, so an oversized file costs no memory. A file of exactly
    // `largest` bytes passes.
    if (static_cast<std::size_t>(status.st_size) > largest) {
        return failed(tooLarge);
    }
    WholeFile file;
    file.bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(open.descriptor, buffer, sizeof buffer);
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
        if (file.bytes.size() + static_cast<std::size_t>(n) > largest) {
            return failed(tooLarge);
        }
        file.bytes.append(buffer, static_cast<std::size_t>(n));
    }
}
