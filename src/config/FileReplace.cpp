#include "config/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "config/TextFile.h"

namespace {

// Another writer's temporary file, or one a crash left, is never reused: the one an
// interrupted save left is removed, whatever it is, and each attempt takes a name of its own.
constexpr int kNameAttempts = 100;

// A new file of ours beside `path`: its name and descriptor, or -1 with errno set.
int createTemporary(const std::string& path, std::string& name) {
    if (::unlink((path + ".saving").c_str()) != 0 && errno != ENOENT) {
        return -1;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = path + ".saving";
        if (attempt > 0) {
            name += "." + std::to_string(::getpid()) + "." + std::to_string(attempt);
        }
        const int descriptor =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

// The rename is in the folder's own record, which reaches the disk only with the folder.
void flushFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

std::optional<std::string> replaceFileContent(const std::string& path, const std::string& content) {
    std::string temporary;
    const int descriptor = createTemporary(path, temporary);
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        ::fchmod(descriptor, status.st_mode & 07777);
    }
    // Flushed before the rename, so the name never points at a file still half in the cache.
    bool saved = writeWhole(descriptor, content) && ::fsync(descriptor) == 0;
    int error = saved ? 0 : errno;
    if (::close(descriptor) != 0 && saved) {
        saved = false;
        error = errno;
    }
    if (saved && ::rename(temporary.c_str(), path.c_str()) != 0) {
        saved = false;
        error = errno;
    }
    if (!saved) {
        ::unlink(temporary.c_str());
        return std::strerror(error);
    }
    flushFolder(path);
    return std::nullopt;
}
