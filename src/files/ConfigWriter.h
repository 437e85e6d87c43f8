#pragma once

#include <optional>
#include <string>
#include <vector>

// A key of the configuration file and the text its value is to have.
struct ConfigValue {
    std::string key;
    std::string text;
};

// Gives each key its new value text in the file at `path`, changing nothing else: comments,
// blank lines, the order, unknown keys and later repeats of a key stay byte for byte. The
// line the reader takes a key from (its first) is the one changed; a key the file lacks is
// added at the end. A missing file is made from the text of `startFrom`
// when that is given (the installed default, so the player's own file keeps its comments and
// values) or from nothing. The file is replaced atomically: the new text is
// written beside it, flushed to disk and renamed over it, so a crash leaves the old file or
// the new one, never half of one. A `path` that is a symbolic link stays one: the file it
// leads to is replaced. Returns a message for the player when the file could not be written;
// the old file is then untouched.
std::optional<std::string> writeConfigValues(const std::string& path,
                                             const std::vector<ConfigValue>& values,
                                             const std::string& startFrom = {});
