#pragma once

#include <filesystem>
#include <string>

// An advisory lock on a folder, held while the object lives, so that games sharing a file
// in it take turns to read and rewrite it. The folder, not the file, is locked: a file that
// is replaced by a rename is a new file, and a lock on the old one would guard nothing.
// Waiting for another holder is bounded; a lock not had says why.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return descriptor >= 0 && problem.empty(); }
    // Why the lock is not held; empty while it is.
    const std::string& why() const { return problem; }

private:
    int descriptor = -1;
    std::string problem;
};
