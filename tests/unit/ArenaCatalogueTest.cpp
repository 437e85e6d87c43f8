/*
 * Checks that a faulty arena file is treated by the folder it lies in: among the shipped arenas it
 * makes the search fail, while among the player's it is left out with a line in the report.
 */
#include "game/ArenaCatalogue.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/ArenaFile.h"
#include "support/DataErrorText.h"
#include "support/TempDir.h"
#include "support/TestArena.h"

namespace {

TEST(ArenaCatalogue, ShippedFaultsEndStartUpAndThePlayersAreSkippedWithOneLine) {
    const TempDir shipped;
    const TempDir player;
    writeTestArena(shipped, "", "meadow");
    writeTestArena(shipped, "bulletRange=1\n", "broken");
    const std::string folder = shipped.path().string() + "/";
    std::ostringstream report;
    EXPECT_EQ(dataErrorText([&] { ArenaCatalogue::find(folder, player.path(), "meadow", report); }),
              folder + "broken.arena:1: bulletRange: 1 is out of range [10, 1000]\n");

    // The broken arena has to go before a search can succeed. The same report is used again, so
    // the failed search must have written nothing to it.
    std::filesystem::remove(shipped.path() / "broken.arena");
    writeTestArena(player, "start=0 -3 0\nfarPlane=abc\n", "sunken");
    writeTestArena(player, "", "meadow");
    writeTestArena(player, "title=Mine\n", "mine");
    const ArenaCatalogue catalogue = ArenaCatalogue::find(folder, player.path(), "meadow", report);
    EXPECT_EQ(catalogue.namesText(), "meadow, mine");
    EXPECT_EQ(report.str(), (player.path() / "meadow.arena").string() +
                                ": skipped, the game has an arena named meadow\n" +
                                (player.path() / "sunken.arena").string() +
                                ":2: farPlane: \"abc\" is not a number; arena skipped\n");
    EXPECT_EQ(dataErrorText([&] { arenaToPlay(catalogue, "moon"); }),
              "No arena named moon is installed (there are: meadow, mine)\n");
}

}  // namespace
