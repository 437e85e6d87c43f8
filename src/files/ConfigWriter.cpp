#include "files/ConfigWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "files/ConfigFile.h"
#include "files/FileReplace.h"
#include "files/TextFile.h"

namespace fs = std::filesystem;

namespace {

// The file as lines without their '\n'; a '\r' before it stays part of the line, so line
// endings are kept as they were.
struct ConfigText {
    std::vector<std::string> lines;
    // Whether the last line had its '\n'; a file without one keeps lacking it.
    bool endsWithNewline = true;
};

ConfigText splitLines(const std::string& content) {
    ConfigText text;
    std::size_t begin = 0;
    while (begin < content.size()) {
        const std::size_t end = content.find('\n', begin);
        if (end == std::string::npos) {
            text.lines.push_back(content.substr(begin));
            text.endsWithNewline = false;
            break;
        }
        text.lines.push_back(content.substr(begin, end - begin));
        begin = end + 1;
    }
    return text;
}

std::string joinLines(const ConfigText& text) {
    std::string content;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        content += text.lines[i];
        if (i + 1 < text.lines.size() || text.endsWithNewline) {
            content += '\n';
        }
    }
    return content;
}

// Replaces the value between the blanks that surround it, so spacing around '=' and the
// line ending stay. A line without '=' (which the reader takes as its own value) becomes a
// plain key=value line.
void setLineValue(std::string& line, const ConfigValue& value) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        line = value.key + "=" + value.text + (carriageReturn ? "\r" : "");
        return;
    }
    const std::string_view old = trimmedView(std::string_view(line).substr(equals + 1));
    line.replace(static_cast<std::size_t>(old.data() - line.data()), old.size(), value.text);
}

void applyValue(ConfigText& text, const ConfigValue& value) {
    for (std::string& line : text.lines) {
        if (configLineKey(line) == value.key) {
            setLineValue(line, value);
            return;
        }
    }
    const bool crlf =
        !text.lines.empty() && !text.lines.front().empty() && text.lines.front().back() == '\r';
    text.endsWithNewline = true;
    text.lines.push_back(value.key + "=" + value.text + (crlf ? "\r" : ""));
}

std::string failure(const std::string& path, const char* what) {
    return "Could not save " + path + ": " + what;
}

// The current text of the file, empty when there is none yet.
std::optional<std::string> readContent(const std::string& path, std::string& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return std::string{};
        }
        error = failure(path, std::strerror(errno));
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        error = failure(path, "it is a directory");
        return std::nullopt;
    }
    // A FIFO would block the save for good, a device never end.
    if (!S_ISREG(status.st_mode)) {
        error = failure(path, "it is not a regular file");
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.is_open() || file.bad()) {
        error = failure(path, "it cannot be read");
        return std::nullopt;
    }
    return content;
}

// The file replaced atomically; a failure is told with the name the player gave.
std::optional<std::string> replaceFile(const std::string& path, const std::string& shownPath,
                                       const std::string& content) {
    if (const std::optional<std::string> reason = replaceFileContent(path, content)) {
        return failure(shownPath, reason->c_str());
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> writeConfigValues(const std::string& path,
                                             const std::vector<ConfigValue>& values,
                                             const std::string& startFrom) {
    const std::string file = linkTarget(path).string();
    std::error_code missing;
    const bool exists = fs::exists(file, missing);
    std::string error;
    const std::optional<std::string> content =
        readContent(exists || startFrom.empty() ? file : startFrom, error);
    if (!content) {
        return error;
    }
    ConfigText text = splitLines(*content);
    for (const ConfigValue& value : values) {
        applyValue(text, value);
    }
    return replaceFile(file, path, joinLines(text));
}
