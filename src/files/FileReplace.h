#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Gives the file at `path` the content atomically: the text is written to a temporary file
// made beside it under a name of this writer's own (created exclusively, never through a link
// that happens to stand there, never one another writer made), flushed to disk and renamed
// over it, so a reader, or a crash, sees the old file or the new one, never half of one. A
// file replaced keeps its permissions; a new one gets the user's own (0666 less the umask).
// Returns the reason when it could not, naming the obstacle when it is not the file itself;
// the old file is then untouched and no temporary file is left behind. A temporary file a
// writer killed mid-save left beside the file ("NAME.saving.PID.N" of a process no longer
// running) is removed first.
std::optional<std::string> replaceFileContent(const std::string& path, const std::string& content);

// The file a save changes: a symbolic link's target (followed to the end of a chain), so the
// link stays a link and its target gets the new text.
std::filesystem::path linkTarget(const std::filesystem::path& path);

// "/x is not a folder" for the first part of the path to `file`'s folder that stands in the
// way as something else; nothing when no such part does.
std::optional<std::string> folderObstacle(const std::filesystem::path& file);
