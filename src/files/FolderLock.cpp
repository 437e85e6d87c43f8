#include "files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Another game holds the lock only to read and write one small file; one that holds it this
// long is stuck, and this game keeps its records in memory rather than wait for it.
constexpr int kLockAttempts = 1000;
constexpr std::chrono::milliseconds kLockPause{10};

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, Wait wait) {
    const std::string name = folder.empty() ? "." : folder.string();
    descriptor = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return;
    }
    const int attempts = wait == Wait::never ? 1 : kLockAttempts;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            problem = std::strerror(errno);
            return;
        }
        if (attempt + 1 < attempts) {
            std::this_thread::sleep_for(kLockPause);
        }
    }
    heldElsewhere = true;
    problem = "another game kept " + name + " locked";
}

FolderLock::~FolderLock() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}
