#include "records/RecordKeeper.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>
#include <utility>

#include "files/FileReplace.h"
#include "files/FolderLock.h"
#include "files/PrintableText.h"
#include "files/TextFile.h"

namespace fs = std::filesystem;

namespace {

// Far more than any player's records; a larger file is not one of ours.
constexpr std::size_t kLargestFile = 1 << 20;

// Numbers tried after "records.txt.bad" for a file moved aside.
constexpr int kMostAsideNames = 1000;

// The records' own words for what the game's text reader refused.
std::string refusal(const TextFile& read) {
    if (read.problem == std::strerror(EISDIR) || read.problem == kNotRegularFile) {
        return "it is not a regular file";
    }
    if (read.problem.starts_with(kLargerThan)) {
        return "it is too large to be a records file";
    }
    if (read.problem == std::strerror(EACCES)) {
        return "it cannot be read";
    }
    return read.problem;
}

bool isRegularFile(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

RecordKeeper::RecordKeeper(std::optional<fs::path> file, std::ostream& report)
    : file(std::move(file)), report(report) {}

const Records& RecordKeeper::records() {
    if (!book) {
        load();
    }
    return *book;
}

GameRecord RecordKeeper::recordGame(const GameSetup& setup, const GameOutcome& outcome) {
    records();
    if (!file) {
        const GameRecord before = book->recordOf(setup);
        book->add(setup, outcome);
        return before;
    }
    const fs::path target = linkTarget(*file);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    // Held from the read to the end of the write, so that two games take turns; never waited
    // for here, as the picture would stand still meanwhile.
    const FolderLock lock(target.parent_path(), FolderLock::Wait::never);
    if (lock.busy()) {
        const GameRecord before = book->recordOf(setup);
        book->add(setup, outcome);
        pending.emplace_back(setup, outcome);
        say("Records: another game holds " + target.parent_path().string() +
            " locked; this game's records are saved once it is free.");
        return before;
    }
    const Next next = refresh(target, lock);
    // The best before this game is the best of every game saved so far, another game's too.
    const GameRecord before = book->recordOf(setup);
    book->add(setup, outcome);
    pending.emplace_back(setup, outcome);
    if (next == Next::Write) {
        writeBook();
    }
    return before;
}

void RecordKeeper::savePending() {
    if (!file || pending.empty()) {
        return;
    }
    const fs::path target = linkTarget(*file);
    const FolderLock lock(target.parent_path());
    if (refresh(target, lock) == Next::Write) {
        writeBook();
    }
}

// Under the folder's lock: the book, the file's records and this game's, becomes the file.
void RecordKeeper::writeBook() {
    if (save()) {
        base = *book;
        pending.clear();
    }
}

// What the file holds now, other games' results included, read under the lock.
RecordKeeper::Next RecordKeeper::refresh(const fs::path& target, const FolderLock& lock) {
    if (!lock.held()) {
        const std::string reason = folderObstacle(target).value_or(lock.why());
        notSaved(reason, "Records: could not save " + file->string() + ": " + reason);
        return Next::Keep;
    }
    Next next = readFile();
    if (next == Next::MoveAsideAndWrite) {
        next = moveAside(target) ? Next::Write : Next::Keep;
    }
    rebuild();
    return next;
}

void RecordKeeper::load() {
    book.emplace();
    if (!file) {
        unsaved = "Records are not saved: neither XDG_DATA_HOME nor HOME is set.";
        say("Records: not saved, as neither XDG_DATA_HOME nor HOME is set.");
        return;
    }
    readFile();
    rebuild();
}

// Reads the file into `base` when it holds records, and says what the next write may do.
RecordKeeper::Next RecordKeeper::readFile() {
    const std::string path = file->string();
    const fs::path target = linkTarget(*file);
    const TextFile read = readTextFile(target.string(), kLargestFile);
    // A missing file is where every player starts: the first game's write makes it, and
    // standard error stays as quiet as a game without records kept it.
    if (read.unopened && read.problem == std::strerror(ENOENT)) {
        base = {};
        return Next::Write;
    }
    if (read.unopened && read.problem == std::strerror(ENOTDIR)) {
        const std::string reason = folderObstacle(target).value_or(read.problem);
        notSaved(reason, "Records: cannot keep records in " + path + ": " + reason +
                             "; they last until the game ends.");
        return Next::Keep;
    }
    if (!read.problem.empty()) {
        if (!isRegularFile(target)) {
            notSaved("it is not a regular file", "Records: cannot read " + path + ": " +
                                                     refusal(read) +
                                                     "; this game's records are not saved.");
            return Next::Keep;
        }
        say("Records: cannot read " + path + ": " + refusal(read) +
            "; it is moved aside when a game ends.");
        return Next::MoveAsideAndWrite;
    }
    RecordsReading reading = parseRecords(read.text);
    for (const std::string& dropped : reading.dropped) {
        say("Records: " + path + ": " + dropped + "; it is left out.");
    }
    if (reading.newer) {
        notSaved("the file is from a newer version of the game",
                 "Records: " + path + ": " + reading.problem +
                     "; it is kept as it is, and this game's records are not saved.");
        return Next::Keep;
    }
    if (!reading.records) {
        say("Records: " + path + ": " + reading.problem + "; it is moved aside when a game ends.");
        return Next::MoveAsideAndWrite;
    }
    base = std::move(*reading.records);
    return Next::Write;
}

// Renames a file this game cannot read out of the way, under a name not taken yet; the lock
// keeps other games from taking the same one meanwhile. The records last read from it, if
// any, are written back.
bool RecordKeeper::moveAside(const fs::path& target) {
    for (int number = 0; number < kMostAsideNames; ++number) {
        fs::path aside = target;
        aside += number == 0 ? ".bad" : ".bad." + std::to_string(number);
        std::error_code error;
        if (fs::exists(fs::symlink_status(aside, error))) {
            continue;
        }
        fs::rename(target, aside, error);
        if (error) {
            notSaved(error.message(), "Records: could not move " + target.string() + " aside: " +
                                          error.message() + "; this game's records are not saved.");
            return false;
        }
        say("Records: moved " + target.string() + " aside to " + aside.string() + ".");
        return true;
    }
    notSaved("no free name to move the unreadable file aside",
             "Records: could not move " + target.string() + " aside: every name is taken.");
    return false;
}

void RecordKeeper::rebuild() {
    book = base;
    for (const auto& [setup, outcome] : pending) {
        book->add(setup, outcome);
    }
}

bool RecordKeeper::save() {
    const std::string text = recordsText(writable());
    // Never a file the next game could not read: it would be moved aside, and every record
    // in it with it.
    const RecordsReading check = parseRecords(text);
    if (!check.records || !check.dropped.empty()) {
        notSaved("they would not read back", "Records: not saved, as they would not read back.");
        return false;
    }
    const fs::path target = linkTarget(*file);
    std::optional<std::string> failure = folderObstacle(target);
    if (!failure) {
        failure = replaceFileContent(target.string(), text);
    }
    if (!failure) {
        unsaved.clear();
        return true;
    }
    notSaved(*failure, "Records: could not save " + file->string() + ": " + *failure);
    return false;
}

// The book without any game whose section would not read back: that game's record lasts
// until the game ends, said once, and never costs the others theirs.
Records RecordKeeper::writable() {
    Records kept;
    for (const RecordEntry& entry : book->entries()) {
        Records alone;
        alone.insert(entry);
        const RecordsReading check = parseRecords(recordsText(alone));
        if (check.records == alone && check.dropped.empty()) {
            kept.insert(entry);
        } else {
            const std::string why =
                check.dropped.empty() ? "it reads back otherwise" : check.dropped.front();
            say("Records: a game's setup cannot be written (" + printableText(why) +
                "); its record lasts until the game ends.");
        }
    }
    return kept;
}

void RecordKeeper::say(const std::string& line) {
    if (said.insert(line).second) {
        report << line << "\n";
    }
}

// Once: a folder that refuses one game refuses the next ones too, and a problem already
// told at the start is not told again at the first write.
void RecordKeeper::notSaved(const std::string& reason, const std::string& line) {
    if (unsaved.empty()) {
        say(line);
    }
    unsaved = "Records are not saved: " + reason + ".";
}
