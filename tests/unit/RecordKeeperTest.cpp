#include "config/RecordKeeper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "overlay/HudText.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const GameSetup kClassic{};
const std::string kHead = "marble-meadow records 1\n";
const std::string kReplaced = "; it is replaced when a game ends.\n";

std::optional<std::string> contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The banner's record line for a game as the shell keeps it.
std::string bannerAfter(RecordKeeper& keeper, const GameOutcome& outcome) {
    const GameRecord before = keeper.recordGame(kClassic, outcome);
    HudState state;
    state.playStarted = true;
    state.won = outcome.won;
    state.gameOver = !outcome.won;
    state.playSeconds = outcome.seconds;
    state.killCount = outcome.kills;
    noteGameRecord(state, before, outcome);
    return hudText(state).bannerRecord;
}

// What the player's records folder holds before a game, what the game leaves in it, what
// standard error says and what the win banner shows.
struct KeeperCase {
    const char* what;
    // None: no file at all.
    std::optional<std::string> before;
    GameOutcome game;
    std::string after;
    std::string report;
    std::string banner;
};

class RecordKeeperFiles : public ::testing::TestWithParam<KeeperCase> {
protected:
    TempDir data;
    const fs::path file = data.path() / "marble-meadow" / "records.txt";
};

TEST_P(RecordKeeperFiles, AGameLeavesItsRecordInTheFile) {
    const KeeperCase& c = GetParam();
    if (c.before) {
        data.write("marble-meadow/records.txt", *c.before);
    }
    std::ostringstream report;
    RecordKeeper keeper(file, report);

    EXPECT_EQ(bannerAfter(keeper, c.game), c.banner);
    EXPECT_EQ(contentOf(file), c.after);
    std::string expected = c.report;
    if (const std::size_t at = expected.find("PATH"); at != std::string::npos) {
        expected.replace(at, 4, file.string());
    }
    EXPECT_EQ(report.str(), expected);
    EXPECT_EQ(keeper.saveProblem(), "");
    // Nothing but the file itself is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
}

std::string keeperName(const ::testing::TestParamInfo<KeeperCase>& info) {
    return info.param.what;
}

INSTANTIATE_TEST_SUITE_P(
    Games, RecordKeeperFiles,
    ::testing::Values(
        KeeperCase{"FirstGameEver",
                   std::nullopt,
                   {true, 70.04, 20},
                   kHead + "[Classic]\nplayed=1\nwon=1\nbestTime=70.04\n",
                   "",
                   "New best: 1:10.0"},
        KeeperCase{"BetterTime",
                   kHead + "[Classic]\nplayed=4\nwon=1\nbestTime=80\nmostKills=9\n",
                   {true, 70.0, 20},
                   kHead + "[Classic]\nplayed=5\nwon=2\nbestTime=70\nmostKills=9\n",
                   "",
                   "New best: 1:10.0"},
        KeeperCase{"WorseTime",
                   kHead + "[Classic]\nplayed=1\nwon=1\nbestTime=60\n",
                   {true, 70.0, 20},
                   kHead + "[Classic]\nplayed=2\nwon=2\nbestTime=60\n",
                   "",
                   "This game 1:10.0   Best 1:00.0"},
        KeeperCase{"LostGameKeepsTheMostKills",
                   kHead + "[Classic]\nplayed=1\nwon=0\nmostKills=9\n",
                   {false, 31.0, 12},
                   kHead + "[Classic]\nplayed=2\nwon=0\nmostKills=12\n",
                   "",
                   "New best: 12 kills"},
        KeeperCase{"OtherSetupsStayAsTheyWere",
                   kHead + "[Hard]\nplayed=2\nwon=1\nbestTime=200.5\n",
                   {true, 99.0, 20},
                   kHead + "[Hard]\nplayed=2\nwon=1\nbestTime=200.5\n\n[Classic]\nplayed=1\nwon=1\n"
                           "bestTime=99\n",
                   "",
                   "New best: 1:39.0"},
        KeeperCase{"CorruptFileIsReplaced",
                   kHead + "[Classic]\nplayed=many\n",
                   {true, 70.0, 20},
                   kHead + "[Classic]\nplayed=1\nwon=1\nbestTime=70\n",
                   "Records: PATH: line 3: unreadable played 'many'" + kReplaced,
                   "New best: 1:10.0"},
        KeeperCase{
            "NewerFormatIsReplaced",
            "marble-meadow records 2\n[Classic]\nplayed=50\nwon=50\nbestTime=1\n",
            {true, 70.0, 20},
            kHead + "[Classic]\nplayed=1\nwon=1\nbestTime=70\n",
            "Records: PATH: line 1: format version 2 is newer than this game reads (1)" + kReplaced,
            "New best: 1:10.0"},
        KeeperCase{"BinaryGarbageIsReplaced",
                   std::string("\x7f"
                               "ELF\0\x01\x02",
                               7),
                   {false, 5.0, 0},
                   kHead + "[Classic]\nplayed=1\nwon=0\nmostKills=0\n",
                   "Records: PATH: line 1: not a records file" + kReplaced,
                   ""}),
    keeperName);

TEST(RecordKeeper, AFileThatCannotBeReadIsReportedOnceAndReplaced) {
    TempDir data;
    const fs::path file = data.path() / "records.txt";
    fs::create_directory(file);
    std::ostringstream report;
    RecordKeeper keeper(file, report);
    EXPECT_EQ(keeper.records().entries().size(), 0u);
    EXPECT_EQ(keeper.records().entries().size(), 0u);
    EXPECT_EQ(report.str(), "Records: cannot read " + file.string() +
                                ": it is not a regular file; it is replaced when a game ends.\n");
}

// A folder the game cannot write to keeps this process's records in memory: the banner
// still tells a new best, the problem is reported once and shown on the records page, and
// the folder is left as it was.
TEST(RecordKeeper, AFolderThatRefusesTheFileKeepsTheRecordsInMemory) {
    TempDir data;
    const struct {
        const char* what;
        fs::path file;
        std::function<bool()> block;
        // Reading through a file where a folder should be fails too, and says so.
        bool blockedRead;
    } cases[] = {
        {"read-only folder", data.path() / "ro" / "records.txt",
         [&] {
             fs::create_directory(data.path() / "ro");
             ::chmod((data.path() / "ro").c_str(), 0500);
             // The superuser writes into read-only folders anyway.
             return ::access((data.path() / "ro").c_str(), W_OK) != 0;
         },
         false},
        {"folder that is a file", data.path() / "taken" / "records.txt",
         [&] {
             data.write("taken", "not a folder");
             return true;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.block()) {
            std::cout << "Not run for the " << c.what << ": this user writes anywhere.\n";
            continue;
        }
        std::ostringstream report;
        RecordKeeper keeper(c.file, report);
        EXPECT_EQ(bannerAfter(keeper, {true, 80.0, 20}), "New best: 1:20.0");
        EXPECT_EQ(bannerAfter(keeper, {true, 75.0, 20}), "New best: 1:15.0");
        EXPECT_EQ(bannerAfter(keeper, {true, 90.0, 20}), "This game 1:30.0   Best 1:15.0");
        EXPECT_EQ(keeper.records().recordOf(kClassic), (GameRecord{3, 3, 75.0, std::nullopt}));
        EXPECT_FALSE(fs::exists(c.file));
        const std::string said = report.str();
        EXPECT_NE(said.find("Records: could not save " + c.file.string() + ": "), std::string::npos)
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.blockedRead ? 2 : 1) << said;
        EXPECT_EQ(keeper.saveProblem().rfind("Records are not saved: ", 0), 0u);
    }
    ::chmod((data.path() / "ro").c_str(), 0700);
}

TEST(RecordKeeper, WithoutADataFolderRecordsLastAsLongAsTheGame) {
    std::ostringstream report;
    RecordKeeper keeper(std::nullopt, report);
    keeper.recordGame(kClassic, {false, 3.0, 2});
    keeper.recordGame(kClassic, {false, 3.0, 1});
    EXPECT_EQ(keeper.records().recordOf(kClassic), (GameRecord{2, 0, std::nullopt, 2}));
    EXPECT_EQ(report.str(), "Records: not saved, as neither XDG_DATA_HOME nor HOME is set.\n");
    EXPECT_EQ(keeper.saveProblem(),
              "Records are not saved: neither XDG_DATA_HOME nor HOME is set.");
}

}  // namespace
