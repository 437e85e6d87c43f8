#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "records/Records.h"

class FolderLock;

// The player's records, kept in a file across games. The file is read when the records are
// first wanted, and again just before each write, with the folder locked, so that two games
// at once keep both their results: each write is what the file holds then plus this
// process's games not yet saved. The records of this process's games stay in memory whatever
// happens to the file, and nothing here ends the game.
//
// A file is never written over while it holds records that could still be read: a line that
// cannot be read is named and only it is dropped; a file that is no records file at all is
// moved aside ("records.txt.bad", numbered when one is there) before a new one is written;
// a file of a newer format, or one that is not a regular file, is left alone and this game's
// records are then not saved. A symbolic link is followed to its target. Each problem is
// reported once.
class RecordKeeper {
public:
    // `file` is none when the user has no data folder: the records then last as long as the
    // process. Reports go to `report` (standard error in the game).
    RecordKeeper(std::optional<std::filesystem::path> file, std::ostream& report);

    const Records& records();

    // Adds a decided game and writes the file. Returns the setup's record from before it.
    // Called in a frame, so it never waits for another game's lock on the folder: while
    // another game holds it, the game is kept here (said once) and written with the next
    // game's record or by savePending.
    GameRecord recordGame(const GameSetup& setup, const GameOutcome& outcome);

    // Writes the games not written yet, waiting a few seconds for another game's lock if it
    // must: for the end of the session, when no frame waits.
    void savePending();

    // Why the records are not being saved, for the records page; empty while they are.
    const std::string& saveProblem() const { return unsaved; }

private:
    // What a read of the file allows the next write to do with it.
    enum class Next { Write, MoveAsideAndWrite, Keep };

    void load();
    Next refresh(const std::filesystem::path& target, const FolderLock& lock);
    void writeBook();
    Next readFile();
    bool moveAside(const std::filesystem::path& target);
    void rebuild();
    bool save();
    Records writable();
    void say(const std::string& line);
    void notSaved(const std::string& reason, const std::string& line);

    std::optional<std::filesystem::path> file;
    std::ostream& report;
    // The records the file held when it was last read or written.
    Records base;
    // This process's games that the file does not hold yet.
    std::vector<std::pair<GameSetup, GameOutcome>> pending;
    std::optional<Records> book;
    std::string unsaved;
    std::set<std::string> said;
};
