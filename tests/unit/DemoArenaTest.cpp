#include "demo/DemoArena.h"

#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "assets/AssetPath.h"
#include "game/ArenaHash.h"
#include "support/TempDir.h"
#include "support/TestArena.h"

namespace {

// A demo recorded on the player's yard replays on it as it was, and is refused, naming the
// demo's line, once the yard has changed (its start moved by one unit played another game)
// or is gone. A demo from before the hash replays on the arena as it is.
TEST(DemoArena, ADemoReplaysOnlyOnTheArenaItWasRecordedOn) {
    const struct {
        const char* what;
        // The yard as it is at the replay: its arena file's lines before the test arena's.
        std::string yardNow;
        bool hashed;
        const char* name;
        // Empty when the replay goes ahead.
        std::string error;
    } cases[] = {
        {"the same yard", "", true, "yard", ""},
        {"the start moved by one unit", "start=-9 3 -10\n", true, "yard",
         "r.demo:9: arenaHash: the arena yard ("},
        {"a header without the hash", "start=-9 3 -10\n", false, "yard", ""},
        {"no such arena", "", true, "gone",
         "r.demo:3: arena: No arena named gone is installed (there are: meadow, "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir recorded;
        std::ostringstream report;
        writeTestArena(recorded);
        const ArenaCatalogue then =
            ArenaCatalogue::find(assetPath("Arenas/"), recorded.path(), "meadow", report);
        Demo demo;
        demo.header.lines = {{"arena", 3}, {"arenaHash", 9}};
        if (c.hashed) {
            demo.header.arenaHash = arenaHash(*then.named("yard"));
        }
        const TempDir replayed;
        writeTestArena(replayed, c.yardNow);
        const ArenaCatalogue now =
            ArenaCatalogue::find(assetPath("Arenas/"), replayed.path(), "meadow", report);
        EXPECT_EQ(report.str(), "");
        if (c.error.empty()) {
            EXPECT_EQ(demoArena(demo, "r.demo", now, c.name).name, c.name);
            continue;
        }
        try {
            demoArena(demo, "r.demo", now, c.name);
            ADD_FAILURE() << "replayed";
        } catch (const DemoError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}

// The hash is of the arena's file and its model, not of where they lie: the same two files
// in another folder hash alike, and any byte of either changes it.
TEST(DemoArena, TheHashFollowsTheFilesBytes) {
    const TempDir one;
    const TempDir two;
    Arena first;
    first.source.file = writeTestArena(one);
    first.modelFile = (one.path() / "yard.obj").string();
    Arena second = first;
    second.source.file = writeTestArena(two);
    second.modelFile = (two.path() / "yard.obj").string();
    const std::string hash = arenaHash(first);
    EXPECT_EQ(hash.size(), 16u);
    EXPECT_EQ(arenaHash(second), hash);
    two.write("yard.obj", testArenaModelText() + "\n");
    EXPECT_NE(arenaHash(second), hash);
}

}  // namespace
