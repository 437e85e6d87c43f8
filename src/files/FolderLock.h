#pragma once

#include <filesystem>
#include <string>

// An advisory lock on a folder, held while the object lives, so that games sharing a file
// in it take turns to read and rewrite it. The folder, not the file, is locked: a file that
// is replaced by a rename is a new file, and a lock on the old one would guard nothing.
// Waiting for another holder is bounded, or not done at all; a lock not had says why.
class FolderLock {
public:
    // `bounded` waits up to some seconds for another holder; `never` tries once, for a
    // caller in the middle of a frame that would rather try again later.
    enum class Wait { bounded, never };
    explicit FolderLock(const std::filesystem::path& folder, Wait wait = Wait::bounded);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return descriptor >= 0 && problem.empty(); }
    // Why the lock is not held; empty while it is.
    const std::string& why() const { return problem; }
    // Whether another holder kept it: trying again later may succeed.
    bool busy() const { return heldElsewhere; }

private:
    int descriptor = -1;
    std::string problem;
    bool heldElsewhere = false;
};
