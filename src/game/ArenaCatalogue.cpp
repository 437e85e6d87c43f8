/*
 * Builds the list of arenas on offer and looks arenas up in it by name. ArenaCatalogue::find goes
 * through the shipped files first and throws on a bad one, then through the player's files, where
 * a bad one costs only a line on the report. That order lets a shipped arena keep its name against
 * a player's file. The list keeps the order of reading, which namesText shows.
 */
#include "game/ArenaCatalogue.h"

#include <algorithm>
#include <ostream>
#include <system_error>

#include "errors/DataError.h"
#include "game/ArenaCheck.h"
#include "game/ArenaFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kArenaExtension = ".arena";
constexpr std::string_view kFirstArena = "meadow";

// The arena files of a folder, by name; none when the folder cannot be listed.
std::vector<std::string> arenaFilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // With an error code the iterator does not throw: a folder that cannot be opened gives no
    // files, and an error midway ends the list with those found so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == kArenaExtension) {
            files.push_back(entry->path().string());
        }
    }
    // A directory is listed in no particular order.
    std::sort(files.begin(), files.end());
    return files;
}

// readArenaFile names an arena by this same stem, so a file can be matched to a name before it is
// read.
std::string stemOf(const std::string& path) {
    return fs::path(path).stem().string();
}

// The shipped folder is named as the asset paths are ("Assets/Arenas/"), so messages name
// the files the way every other data file is named.
std::vector<std::string> shippedFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const std::string& found : arenaFilesIn(folder)) {
        files.push_back(folder + fs::path(found).filename().string());
    }
    // Stable, so the rest stay sorted: city, meadow, tower becomes meadow, city, tower.
    std::stable_partition(files.begin(), files.end(),
                          [](const std::string& file) { return stemOf(file) == kFirstArena; });
    return files;
}

}  // namespace

ArenaCatalogue ArenaCatalogue::find(const std::string& shippedFolder,
                                    const std::optional<fs::path>& playerFolder,
                                    std::string_view inPlay, std::ostream& report) {
    ArenaCatalogue catalogue;
    for (const std::string& file : shippedFiles(shippedFolder)) {
        ArenaReading reading =
            stemOf(file) == inPlay ? readArenaFile(file) : readAndCheckArena(file);
        if (!reading.arena) {
            throw DataError(faultMessage(reading.faults));
        }
        catalogue.all.push_back(std::move(*reading.arena));
    }
    // Every install has the meadow; without it the assets are missing or broken, and the
    // message names the file as for any other data file.
    if (catalogue.named(kFirstArena) == nullptr) {
        const std::string meadow = shippedFolder + std::string(kFirstArena) + ".arena";
        throw DataError(faultMessage(readArenaFile(meadow).faults));
    }
    if (!playerFolder) {
        return catalogue;
    }
    for (const std::string& file : arenaFilesIn(*playerFolder)) {
        if (catalogue.named(stemOf(file)) != nullptr) {
            report << file << ": skipped, the game has an arena named " << stemOf(file) << '\n';
            continue;
        }
        ArenaReading reading = readAndCheckArena(file);
        if (!reading.arena) {
            // A reading without an arena holds at least one fault, which this subtraction and
            // front() rely on. Three faults print the first and "(2 more faults)".
            const std::size_t more = reading.faults.size() - 1;
            report << reading.faults.front() << "; arena skipped";
            if (more > 0) {
                report << " (" << more << " more " << (more == 1 ? "fault" : "faults") << ')';
            }
            report << '\n';
            continue;
        }
        catalogue.all.push_back(std::move(*reading.arena));
    }
    return catalogue;
}

// The pointer leads into the catalogue's own vector, so it holds only while the catalogue lives
// and its list is unchanged.
const Arena* ArenaCatalogue::named(std::string_view name) const {
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const Arena& arena) { return arena.name == name; });
    return found == all.end() ? nullptr : &*found;
}

std::string ArenaCatalogue::namesText() const {
    std::string text;
    for (const Arena& arena : all) {
        text += (text.empty() ? "" : ", ") + arena.name;
    }
    return text.empty() ? "none" : text;
}

// The reference is to the catalogue's element, so the catalogue must outlive its use.
const Arena& arenaToPlay(const ArenaCatalogue& catalogue, std::string_view name) {
    const Arena* const found = catalogue.named(name);
    if (found == nullptr) {
        throw DataError("No arena named " + std::string(name) +
                        " is installed (there are: " + catalogue.namesText() + ")\n");
    }
    return *found;
}
