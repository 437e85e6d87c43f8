#include "files/ConfigFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>

#include "files/TextFile.h"

ConfigMap configMap;

namespace {

// A thousand times the shipped file: anything larger is not a configuration someone wrote,
// and reading it whole (--config /dev/zero grew without end) would only eat memory.
constexpr std::size_t kLargestConfigFile = 1 << 20;

bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The white space that atoi skips, which is wider than the trimming set.
bool isAtoiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::string trimWhitespace(std::string_view text) {
    return std::string(trimmedView(text));
}

std::string_view trimmedView(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) {
        ++begin;
    }
    while (end > begin && isTrimmed(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

int configInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isAtoiSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing past the 32-bit range, so a long run of digits
    // saturates instead of overflowing.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

float configFloat(std::string_view text) {
    return std::strtof(std::string(text).c_str(), nullptr);
}

std::optional<float> configDecimal(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() && end[0] == ',' && std::isdigit(static_cast<unsigned char>(end[1]))) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> configLineKey(std::string_view line) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (line.starts_with(kByteOrderMark)) {
        line.remove_prefix(kByteOrderMark.size());
    }
    // Only the very first character marks a comment: " #x=1" is the key "#x".
    if (!line.empty() && line.front() == '#') {
        return std::nullopt;
    }
    return trimWhitespace(line.substr(0, line.find('=')));
}

namespace {

// A directory is as unreadable as a missing file.
bool cannotBeOpened(const TextFile& read) {
    return read.unopened || read.problem == std::strerror(EISDIR);
}

}  // namespace

std::optional<std::string> configFileProblem(const std::string& path) {
    const TextFile read = readTextFile(path, kLargestConfigFile);
    if (cannotBeOpened(read)) {
        return read.problem;
    }
    return std::nullopt;
}

void readConfigFile(const std::string& path, ConfigMap& into) {
    const TextFile read = readTextFile(path, kLargestConfigFile);
    if (cannotBeOpened(read)) {
        std::cout << "Unable to open file\n" << path << '\n';
        return;
    }
    if (!read.problem.empty()) {
        std::cerr << path << ": not read (" << read.problem << ")\n";
        return;
    }
    readConfigText(read.text, path, into);
}

void readConfigText(const std::string& text, const std::string& path, ConfigMap& into) {
    std::istringstream file(text);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const std::optional<std::string> key = configLineKey(line);
        if (!key) {
            continue;
        }
        const std::size_t equals = line.find('=');
        // A line with text but no "=" sets nothing. It is most likely a setting mistyped, so
        // the player is told which line was passed over; a blank line is no mistake and stays
        // quiet.
        if (equals == std::string::npos && !key->empty()) {
            std::cerr << path << ':' << number << ": ignored, no \"=\": " << *key << '\n';
            continue;
        }
        const std::string_view value = equals == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(line).substr(equals + 1);
        // The first occurrence of a key wins: emplace leaves an existing entry alone.
        into.emplace(*key, trimWhitespace(value));
    }
}
