#include "records/RecordKeeper.h"

#include <sys/stat.h>
#include <sys/wait.h>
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

#include "config/Presets.h"
#include "overlay/HudText.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const GameSetup kClassic{};
const std::string kHead = "marble-meadow records 1\n";
const std::string kReplaced = "; it is replaced when a game ends.\n";

std::optional<std::string> contentOf(const fs::path& path) {
    if (!std::ifstream(path)) {
        return std::nullopt;
    }
    return fileText(path);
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
    // The name the unreadable file is moved aside to, if it is.
    std::string aside = "";
    // A file moved aside by an earlier game is there already, and stays.
    bool asideTaken = false;
    // The file is kept as it was, and the game's record only in memory.
    bool kept = false;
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
    if (c.asideTaken) {
        data.write("marble-meadow/records.txt.bad", "an earlier one");
    }
    std::ostringstream report;
    RecordKeeper keeper(file, report);

    EXPECT_EQ(bannerAfter(keeper, c.game), c.banner);
    EXPECT_EQ(contentOf(file), c.kept ? c.before : c.after);
    std::string expected = c.report;
    for (std::size_t at = expected.find("PATH"); at != std::string::npos;
         at = expected.find("PATH")) {
        expected.replace(at, 4, file.string());
    }
    EXPECT_EQ(report.str(), expected);
    EXPECT_EQ(keeper.saveProblem().empty(), !c.kept);
    // Never a file that the next game cannot read back to the records this one holds.
    if (!c.kept) {
        const RecordsReading reading = parseRecords(*contentOf(file));
        EXPECT_EQ(reading.records, keeper.records()) << reading.problem;
        EXPECT_TRUE(reading.dropped.empty());
    }
    // An unreadable file is kept aside whole; nothing else is left in the folder, no
    // temporary file.
    if (!c.aside.empty()) {
        EXPECT_EQ(contentOf(file.parent_path() / c.aside), c.before);
    }
    if (c.asideTaken) {
        EXPECT_EQ(contentOf(file.parent_path() / "records.txt.bad"), "an earlier one");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1 + !c.aside.empty() + c.asideTaken);
}

std::string keeperName(const ::testing::TestParamInfo<KeeperCase>& info) {
    return info.param.what;
}

const std::string kFull = "2147483647";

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
        // A won game overflowed the count to -2147483648, the next start could not read it,
        // and the game after replaced every section.
        KeeperCase{"FullCountStaysFull",
                   kHead + "[Hard]\nplayed=3\nwon=0\nmostKills=5\n\n[Classic]\nplayed=" + kFull +
                       "\nwon=5\nbestTime=80\nmostKills=9\n",
                   {true, 70.0, 20},
                   kHead + "[Hard]\nplayed=3\nwon=0\nmostKills=5\n\n[Classic]\nplayed=" + kFull +
                       "\nwon=6\nbestTime=70\nmostKills=9\n",
                   "",
                   "New best: 1:10.0"},
        KeeperCase{"MistypedLineIsDroppedAlone",
                   kHead + "[Hard]\nplayed=3\nwon=0\nmostKills=5\n\n[Classic]\nplayed=many\n"
                           "won=1\nbestTime=80\n",
                   {true, 70.0, 20},
                   kHead + "[Hard]\nplayed=3\nwon=0\nmostKills=5\n\n[Classic]\nplayed=2\nwon=2\n"
                           "bestTime=70\n",
                   "Records: PATH: line 8: unreadable played 'many'; it is left out.\n",
                   "New best: 1:10.0"},
        KeeperCase{"SecondSectionForOneSetupIsDroppedAlone",
                   kHead + "[Classic]\nplayed=3\nwon=0\nmostKills=5\n\n[Classic]\nplayed=9\n"
                           "won=0\n",
                   {false, 7.0, 2},
                   kHead + "[Classic]\nplayed=4\nwon=0\nmostKills=5\n",
                   "Records: PATH: line 7: a second section for the same game; it is left out.\n",
                   "Best 5 kills"},
        KeeperCase{"ByteOrderMarkIsRead",
                   "\xEF\xBB\xBF" + kHead + "[Classic]\nplayed=1\nwon=0\nmostKills=5\n",
                   {false, 7.0, 2},
                   kHead + "[Classic]\nplayed=2\nwon=0\nmostKills=5\n",
                   "",
                   "Best 5 kills"},
        KeeperCase{"NewerFormatIsKept",
                   "marble-meadow records 3\n[Classic]\nplayed=50\nwon=50\nbestTime=1\n",
                   {true, 70.0, 20},
                   "",
                   "Records: PATH: line 1: format version 3 is newer than this game reads (2); "
                   "it is kept as it is, and this game's records are not saved.\n",
                   "New best: 1:10.0",
                   "",
                   false,
                   true},
        KeeperCase{"BinaryGarbageIsMovedAside",
                   std::string("\x7f"
                               "ELF\0\x01\x02",
                               7),
                   {false, 5.0, 0},
                   kHead + "[Classic]\nplayed=1\nwon=0\nmostKills=0\n",
                   "Records: PATH: line 1: not a records file; it is moved aside when a game "
                   "ends.\nRecords: moved PATH aside to PATH.bad.\n",
                   "",
                   "records.txt.bad"},
        KeeperCase{"FileMovedAsideTakesTheNextName",
                   "screenWidth=1280\n",
                   {false, 5.0, 0},
                   kHead + "[Classic]\nplayed=1\nwon=0\nmostKills=0\n",
                   "Records: PATH: line 1: not a records file; it is moved aside when a game "
                   "ends.\nRecords: moved PATH aside to PATH.bad.1.\n",
                   "",
                   "records.txt.bad.1",
                   true},
        KeeperCase{"FileOverOneMebibyteIsMovedAside",
                   kHead + "# " + std::string(1 << 20, 'x') + "\n",
                   {false, 5.0, 0},
                   kHead + "[Classic]\nplayed=1\nwon=0\nmostKills=0\n",
                   "Records: cannot read PATH: it is too large to be a records file; it is moved "
                   "aside when a game ends.\nRecords: moved PATH aside to PATH.bad.\n",
                   "",
                   "records.txt.bad"}),
    keeperName);

// What is no regular file is nobody's records to replace: a folder, a FIFO, or through a
// link a device (a link to /dev/zero was cut loose and left a world-writable file).
TEST(RecordKeeper, WhatIsNoRegularFileIsLeftAloneAndSaid) {
    const struct {
        const char* what;
        void (*make)(const fs::path& file);
    } cases[] = {
        {"folder", [](const fs::path& file) { fs::create_directory(file); }},
        {"FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        const fs::path file = data.path() / "records.txt";
        c.make(file);
        const fs::file_status before = fs::symlink_status(file);
        std::ostringstream report;
        RecordKeeper keeper(file, report);
        EXPECT_EQ(bannerAfter(keeper, {true, 80.0, 20}), "New best: 1:20.0");
        EXPECT_EQ(bannerAfter(keeper, {true, 90.0, 20}), "This game 1:30.0   Best 1:20.0");
        EXPECT_EQ(report.str(), "Records: cannot read " + file.string() +
                                    ": it is not a regular file; this game's records are not "
                                    "saved.\n");
        EXPECT_EQ(keeper.saveProblem(), "Records are not saved: it is not a regular file.");
        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        EXPECT_EQ(fs::symlink_status(file).permissions(), before.permissions());
        EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 1);
    }
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

// A link is followed to the records it names, as a config save follows one; a file made new
// has the user's own permissions, and one replaced keeps its own.
TEST(RecordKeeper, LinksAreFollowedAndFilesGetTheUsersMode) {
    const mode_t umaskBefore = ::umask(022);
    const struct {
        const char* what;
        // Makes the case; returns the file that must hold the records.
        fs::path (*make)(const fs::path& folder);
        fs::perms mode;
    } cases[] = {
        {"new file", [](const fs::path& folder) { return folder / "records.txt"; },
         fs::perms(0644)},
        {"private file",
         [](const fs::path& folder) {
             std::ofstream(folder / "records.txt") << kHead;
             fs::permissions(folder / "records.txt", fs::perms(0600));
             return folder / "records.txt";
         },
         fs::perms(0600)},
        {"link to records elsewhere",
         [](const fs::path& folder) {
             fs::create_directory(folder / "synced");
             std::ofstream(folder / "synced" / "mine.txt") << kHead;
             fs::create_symlink("synced/mine.txt", folder / "records.txt");
             return folder / "synced" / "mine.txt";
         },
         fs::perms(0644)},
        {"link to a file not made yet",
         [](const fs::path& folder) {
             fs::create_directory(folder / "synced");
             fs::create_symlink(folder / "synced" / "mine.txt", folder / "records.txt");
             return folder / "synced" / "mine.txt";
         },
         fs::perms(0644)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        const fs::path target = c.make(data.path());
        const bool link = fs::is_symlink(data.path() / "records.txt");
        std::ostringstream report;
        RecordKeeper keeper(data.path() / "records.txt", report);
        keeper.recordGame(kClassic, {false, 5.0, 3});
        EXPECT_EQ(contentOf(target), kHead + "[Classic]\nplayed=1\nwon=0\nmostKills=3\n");
        EXPECT_EQ(fs::is_symlink(data.path() / "records.txt"), link);
        EXPECT_EQ(fs::status(target).permissions(), c.mode);
        EXPECT_EQ(report.str(), "");
    }
    ::umask(umaskBefore);
}

// Two games ending together: each reads the file once at its start, and each write used to
// put back only its own copy. A few hundred games from two processes are all counted.
TEST(RecordKeeper, TwoGamesAtOnceKeepEachOthersRecords) {
    constexpr int kGamesEach = 200;
    TempDir data;
    const fs::path file = data.path() / "records.txt";
    const GameSetup setups[] = {kClassic, presets()[1].setup};
    pid_t players[2];
    for (int player = 0; player < 2; ++player) {
        players[player] = ::fork();
        ASSERT_GE(players[player], 0);
        if (players[player] == 0) {
            std::ostringstream report;
            RecordKeeper keeper(file, report);
            keeper.records();
            for (int game = 0; game < kGamesEach; ++game) {
                // Both play Classic; each also plays a setup of its own.
                keeper.recordGame(game % 2 ? kClassic : setups[player],
                                  {false, 1.0, player * 1000 + game});
            }
            ::_exit(report.str().empty() && keeper.saveProblem().empty() ? 0 : 1);
        }
    }
    for (const pid_t player : players) {
        int status = 0;
        ASSERT_EQ(::waitpid(player, &status, 0), player);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::ostringstream report;
    RecordKeeper keeper(file, report);
    const Records& records = keeper.records();
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(records.recordOf(kClassic).played, kGamesEach + kGamesEach / 2);
    EXPECT_EQ(records.recordOf(kClassic).mostKills, 1000 + kGamesEach - 1);
    EXPECT_EQ(records.recordOf(setups[1]).played, kGamesEach / 2);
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
        // Reading through a file where a folder should be fails too: the obstacle is named
        // once, at the start, and no replacement is promised.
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
        EXPECT_EQ(said, c.blockedRead ? "Records: cannot keep records in " + c.file.string() +
                                            ": " + (data.path() / "taken").string() +
                                            " is not a folder; they last until the game ends.\n"
                                      : "Records: could not save " + c.file.string() +
                                            ": Permission denied (making a file in " +
                                            c.file.parent_path().string() + ")\n");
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
