#include "config/RecordKeeper.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>
#include <utility>

#include "config/FileReplace.h"
#include "config/TextFile.h"

namespace {

// Far more than any player's records; a larger file is not one of ours.
constexpr std::size_t kLargestFile = 1 << 20;

constexpr const char* kReplaced = "; it is replaced when a game ends.";

// The file's text, or why it cannot be read; a missing file is neither.
struct FileRead {
    std::optional<std::string> text;
    std::string problem;
};

// The records' own words for what the game's text reader found: a missing file is neither
// text nor a problem, and a file opened but refused is named for what it is.
FileRead readFile(const std::filesystem::path& path) {
    TextFile read = readTextFile(path.string(), kLargestFile);
    if (read.problem.empty()) {
        return {std::move(read.text), {}};
    }
    if (read.unopened) {
        // Not even opened: the system's reason, as for a path that cannot be looked at; a
        // file that is there but forbidden reads as unreadable.
        if (read.problem == std::strerror(ENOENT)) {
            return {};
        }
        return {std::nullopt,
                read.problem == std::strerror(EACCES) ? "it cannot be read" : read.problem};
    }
    if (read.problem == std::strerror(EISDIR) || read.problem == kNotRegularFile) {
        return {std::nullopt, "it is not a regular file"};
    }
    if (read.problem.starts_with(kLargerThan)) {
        return {std::nullopt, "it is too large to be a records file"};
    }
    return {std::nullopt, "it cannot be read"};
}

}  // namespace

RecordKeeper::RecordKeeper(std::optional<std::filesystem::path> file, std::ostream& report)
    : file(std::move(file)), report(report) {}

const Records& RecordKeeper::records() {
    if (!book) {
        load();
    }
    return *book;
}

GameRecord RecordKeeper::recordGame(const GameSetup& setup, const GameOutcome& outcome) {
    const GameRecord before = records().recordOf(setup);
    book->add(setup, outcome);
    save();
    return before;
}

void RecordKeeper::load() {
    book.emplace();
    if (!file) {
        unsaved = "Records are not saved: neither XDG_DATA_HOME nor HOME is set.";
        report << "Records: not saved, as neither XDG_DATA_HOME nor HOME is set.\n";
        return;
    }
    const std::string path = file->string();
    const FileRead read = readFile(*file);
    // A missing file is where every player starts: the first game's write makes it, and
    // standard error stays as quiet as a game without records kept it.
    if (!read.text) {
        if (!read.problem.empty()) {
            report << "Records: cannot read " << path << ": " << read.problem << kReplaced << "\n";
        }
        return;
    }
    RecordsReading reading = parseRecords(*read.text);
    if (!reading.records) {
        report << "Records: " << path << ": " << reading.problem << kReplaced << "\n";
        return;
    }
    book = std::move(*reading.records);
}

void RecordKeeper::save() {
    if (!file) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    std::optional<std::string> failure;
    if (error) {
        failure = error.message();
    } else {
        failure = replaceFileContent(file->string(), recordsText(*book));
    }
    if (!failure) {
        unsaved.clear();
        return;
    }
    // Once: a folder that refuses one game refuses the next ones too.
    if (unsaved.empty()) {
        report << "Records: could not save " << file->string() << ": " << *failure << "\n";
    }
    unsaved = "Records are not saved: " + *failure + ".";
}
