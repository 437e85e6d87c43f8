#include "files/FileReplace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "files/TextFile.h"

namespace fs = std::filesystem;

namespace {

// Names taken by other writers are passed over: one of them may be another game halfway
// through its own save. Only a name whose writer is gone is removed (removeDeadTemporaries).
constexpr int kNameAttempts = 100;
constexpr std::string_view kSavingMark = ".saving.";

// Each save of this process takes the next number, so two threads never meet either.
std::atomic<unsigned> savesStarted{0};

// A new file of ours beside `path`: its descriptor and name, or -1 with errno set.
int createTemporary(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = path + std::string(kSavingMark) + std::to_string(::getpid()) + "." +
               std::to_string(savesStarted++);
        const int descriptor =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

// Why a temporary file could not be made beside `path`: a folder in the way, or the
// system's reason with the folder it applies to.
std::string creationProblem(const std::string& path, int error) {
    if (error == ENOENT || error == ENOTDIR) {
        if (const std::optional<std::string> obstacle = folderObstacle(path)) {
            return *obstacle;
        }
    }
    if (error == EEXIST) {
        return "no free name for a temporary file beside it";
    }
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    return std::string(std::strerror(error)) + " (making a file in " + folder.string() + ")";
}

// The rename is in the folder's own record, which reaches the disk only with the folder.
void flushFolder(const std::string& path) {
    // Built whole rather than assigned "." afterwards: GCC 12 at -O3 takes that assignment
    // for an overlapping copy and warns (-Wrestrict) where there is none.
    const fs::path parent = fs::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// The process that made a temporary file of ours ("NAME.saving.PID.N"), or 0 for a name that
// is not one.
pid_t writerOf(std::string_view name, std::string_view base) {
    if (!name.starts_with(base) || !name.substr(base.size()).starts_with(kSavingMark)) {
        return 0;
    }
    name.remove_prefix(base.size() + kSavingMark.size());
    const std::size_t dot = name.find('.');
    pid_t pid = 0;
    const char* const last = name.data() + (dot == std::string_view::npos ? name.size() : dot);
    const auto read = std::from_chars(name.data(), last, pid);
    return read.ec == std::errc() && read.ptr == last && pid > 0 ? pid : 0;
}

// A writer killed halfway through its save (kill -9, a power cut) leaves its temporary file
// for good. One whose process no longer exists is removed; a living one's is left, as is
// any name this cannot tell.
void removeDeadTemporaries(const std::string& path) {
    const fs::path file(path);
    const std::string base = file.filename().string();
    fs::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const pid_t writer = writerOf(entry->path().filename().string(), base);
        if (writer != 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(entry->path(), ignored);
        }
    }
}

}  // namespace

std::optional<std::string> replaceFileContent(const std::string& path, const std::string& content) {
    removeDeadTemporaries(path);
    std::string temporary;
    const int descriptor = createTemporary(path, temporary);
    if (descriptor < 0) {
        return creationProblem(path, errno);
    }
    // Only a regular file's permissions carry over: a device or a FIFO named here (a link to
    // /dev/zero) would hand the records its own, world-writable ones.
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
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

fs::path linkTarget(const fs::path& path) {
    // The system's own limit on links followed in one lookup.
    constexpr int kMostLinks = 40;
    fs::path file = path;
    std::error_code error;
    for (int hops = 0; hops < kMostLinks && fs::is_symlink(file, error); ++hops) {
        const fs::path target = fs::read_symlink(file, error);
        if (error) {
            break;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

std::optional<std::string> folderObstacle(const fs::path& file) {
    fs::path part;
    for (const fs::path& name : file.parent_path()) {
        part /= name;
        std::error_code error;
        const fs::file_status status = fs::status(part, error);
        if (!fs::exists(status)) {
            return std::nullopt;
        }
        if (!fs::is_directory(status)) {
            return part.string() + " is not a folder";
        }
    }
    return std::nullopt;
}
