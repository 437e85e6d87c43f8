#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Arena.h"

// Every arena the game can offer: the shipped ones (every *.arena of the assets' Arenas/
// folder, the meadow first, the others by name) then the player's own (every *.arena of
// their arenas folder, by name). Read once at start-up.
class ArenaCatalogue {
public:
    ArenaCatalogue() = default;

    // Reads and checks every arena. A shipped arena that fails, or a missing meadow, throws
    // DataError with its faults, as any broken data file does; `inPlay` (shipped) is only read
    // here, its model being checked where start-up imports it. A player's arena that fails, or
    // takes a shipped arena's name, is left out with one line on `report`.
    static ArenaCatalogue find(const std::string& shippedFolder,
                               const std::optional<std::filesystem::path>& playerFolder,
                               std::string_view inPlay, std::ostream& report);

    const std::vector<Arena>& arenas() const { return all; }
    // None when no arena has that name.
    const Arena* named(std::string_view name) const;
    // The names, for a message listing what there is.
    std::string namesText() const;

private:
    std::vector<Arena> all;
};

// The arena named `name` from the catalogue, for the game to play; DataError naming what
// there is when it has none.
const Arena& arenaToPlay(const ArenaCatalogue& catalogue, std::string_view name);
