#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "config/Records.h"

// The player's records, kept in a file across games. The file is read once, when the records
// are first wanted, and written whole after each game; the records of this process's games
// stay in memory whatever happens to the file. A missing file is made by the first write; one
// that is unreadable, corrupt or of a newer format is reported once and replaced by the next
// write; a write that fails is reported once. Nothing here ends the game.
class RecordKeeper {
public:
    // `file` is none when the user has no data folder: the records then last as long as the
    // process. Reports go to `report` (standard error in the game).
    RecordKeeper(std::optional<std::filesystem::path> file, std::ostream& report);

    const Records& records();

    // Adds a decided game and writes the file. Returns the setup's record from before it.
    GameRecord recordGame(const GameSetup& setup, const GameOutcome& outcome);

    // Why the records are not being saved, for the records page; empty while they are.
    const std::string& saveProblem() const { return unsaved; }

private:
    void load();
    void save();

    std::optional<std::filesystem::path> file;
    std::ostream& report;
    std::optional<Records> book;
    std::string unsaved;
};
