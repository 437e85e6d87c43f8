#pragma once

#include <optional>
#include <string>

// Gives the file at `path` the content atomically: the text is written to a temporary file
// made beside it (created exclusively, never through a link that happens to stand there),
// flushed to disk and renamed over it, so a crash leaves the old file or the new one, never
// half of one. The new file keeps the permissions of the one it replaces. Returns the
// system's reason when it could not; the old file is then untouched and no temporary file
// is left behind.
std::optional<std::string> replaceFileContent(const std::string& path, const std::string& content);
