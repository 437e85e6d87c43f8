#include "files/ConfigWriter.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/Settings.h"
#include "files/ConfigFile.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace {

// Each case saves the values into a file of the given text and expects the text after.
TEST(ConfigWriter, ChangesOnlyTheValuesOfTheGivenKeys) {
    const struct {
        const char* name;
        std::string before;
        std::vector<ConfigValue> values;
        std::string after;
    } cases[] = {
        {"comments, blank lines and order stay",
         "# Kills needed to win.\nkillsToWin=20\n\n# Enemies.\nnumEnemies=10\n",
         {{"numEnemies", "4"}, {"killsToWin", "3"}},
         "# Kills needed to win.\nkillsToWin=3\n\n# Enemies.\nnumEnemies=4\n"},
        {"unknown lines stay",
         "colour=blue\nnot a setting\nkillsToWin=20\n",
         {{"killsToWin", "5"}},
         "colour=blue\nnot a setting\nkillsToWin=5\n"},
        {"a missing key is added at the end",
         "# settings\nkillsToWin=20\n",
         {{"invertMouseY", "1"}},
         "# settings\nkillsToWin=20\ninvertMouseY=1\n"},
        {"a missing key after a last line without a line break",
         "killsToWin=20",
         {{"vsync", "0"}},
         "killsToWin=20\nvsync=0\n"},
        {"a last line without a line break keeps lacking it",
         "a=1\nkillsToWin=20",
         {{"killsToWin", "7"}},
         "a=1\nkillsToWin=7"},
        {"spacing around the value and CRLF endings stay",
         "killsToWin = 20 \r\nvsync=1\r\n",
         {{"killsToWin", "2"}, {"mouseSensitivity", "0.25"}},
         "killsToWin = 2 \r\nvsync=1\r\nmouseSensitivity=0.25\r\n"},
        {"only the first of repeated keys, which the reader takes",
         "killsToWin=20\nkillsToWin=30\n",
         {{"killsToWin", "1"}},
         "killsToWin=1\nkillsToWin=30\n"},
        {"a commented-out key is not the key",
         "#killsToWin=5\n",
         {{"killsToWin", "6"}},
         "#killsToWin=5\nkillsToWin=6\n"},
        {"a key line without '=' becomes a key=value line",
         "killsToWin\n",
         {{"killsToWin", "6"}},
         "killsToWin=6\n"},
        {"an empty value is filled", "showFps=\n", {{"showFps", "1"}}, "showFps=1\n"},
        {"an empty file", "", {{"showHud", "0"}}, "showHud=0\n"},
        {"nothing to save leaves the file as it was", "# only a comment", {}, "# only a comment"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.write("config.cfg", c.before);
        EXPECT_EQ(writeConfigValues(path, c.values), std::nullopt);
        EXPECT_EQ(fileText(path), c.after);
        EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
    }
}

// What the writer saves is what the game reads back, and the rest of the shipped file is
// still there.
TEST(ConfigWriter, TheShippedFileReadsBackWithTheSavedValues) {
    TempDir dir;
    const std::string shipped = fileText("config.cfg");
    const std::string path = dir.write("config.cfg", shipped);
    ASSERT_EQ(writeConfigValues(path, {{"mouseSensitivity", "0.35"},
                                       {"killsToWin", "7"},
                                       {"shadowMapSize", "1024"},
                                       {"invertMouseY", "1"}}),
              std::nullopt);

    ConfigMap map;
    readConfigFile(path, map);
    const Settings saved = computeSettings(map);
    EXPECT_FLOAT_EQ(saved.mouseSensitivity, 0.35f);
    EXPECT_EQ(saved.killsToWin, 7);
    EXPECT_EQ(saved.shadowMapSize, 1024);
    EXPECT_TRUE(saved.invertMouseY);
    EXPECT_EQ(saved.numEnemies, 10);

    std::string expected = shipped;
    for (const auto& [from, to] :
         {std::pair{"\nmouseSensitivity=0.1\n", "\nmouseSensitivity=0.35\n"},
          std::pair{"\nkillsToWin=20\n", "\nkillsToWin=7\n"},
          std::pair{"\nshadowMapSize=2048\n", "\nshadowMapSize=1024\n"},
          std::pair{"\ninvertMouseY=0\n", "\ninvertMouseY=1\n"}}) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, std::string(from).size(), to);
    }
    EXPECT_EQ(fileText(path), expected);
}

TEST(ConfigWriter, KeepsTheFilePermissions) {
    TempDir dir;
    const std::string path = dir.write("config.cfg", "killsToWin=20\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(writeConfigValues(path, {{"killsToWin", "3"}}), std::nullopt);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(ConfigWriter, MakesAMissingFile) {
    TempDir dir;
    const std::string path = (dir.path() / "config.cfg").string();
    ASSERT_EQ(writeConfigValues(path, {{"showHud", "0"}, {"showFps", "1"}}), std::nullopt);
    EXPECT_EQ(fileText(path), "showHud=0\nshowFps=1\n");
}

// The player's own file, made on the first save of an installed game, starts as a copy of
// the installed default it replaces, which stays as it was.
TEST(ConfigWriter, AMissingFileStartsFromTheFileGiven) {
    TempDir dir;
    const std::string shipped = dir.write("share/config.cfg", "# shipped\nkillsToWin=20\n");
    const std::string own = dir.write("user/config.cfg", "");
    std::filesystem::remove(own);
    ASSERT_EQ(writeConfigValues(own, {{"killsToWin", "3"}}, shipped), std::nullopt);
    EXPECT_EQ(fileText(own), "# shipped\nkillsToWin=3\n");
    EXPECT_EQ(fileText(shipped), "# shipped\nkillsToWin=20\n");
    // Once it exists, the player's file is the one changed.
    ASSERT_EQ(writeConfigValues(own, {{"showFps", "1"}}, shipped), std::nullopt);
    EXPECT_EQ(fileText(own), "# shipped\nkillsToWin=3\nshowFps=1\n");
}

// Saving through a symbolic link made config.cfg a plain file and left the link's target with
// the old values; a config.cfg.saving left as a link made the save write through it. The
// link stays a link with its target saved, and what stands beside is neither written
// through nor removed: it may be another save's own temporary file.
TEST(ConfigWriter, LinksAreFollowedToTheFileAndTheFileBesideIsNeverTrusted) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        // Builds the case in the folder; returns the file whose text the save must change.
        std::string (*prepare)(const fs::path& dir);
    } cases[] = {
        {"a link to a file elsewhere",
         [](const fs::path& dir) {
             fs::create_directory(dir / "real");
             std::ofstream(dir / "real" / "game.cfg") << "killsToWin=20\n";
             fs::create_symlink("real/game.cfg", dir / "config.cfg");
             return (dir / "real" / "game.cfg").string();
         }},
        {"a chain of links",
         [](const fs::path& dir) {
             std::ofstream(dir / "game.cfg") << "killsToWin=20\n";
             fs::create_symlink(dir / "game.cfg", dir / "middle.cfg");
             fs::create_symlink("middle.cfg", dir / "config.cfg");
             return (dir / "game.cfg").string();
         }},
        {"a link to a file not made yet",
         [](const fs::path& dir) {
             fs::create_symlink("later.cfg", dir / "config.cfg");
             return (dir / "later.cfg").string();
         }},
        {"a leftover temporary file that is a link",
         [](const fs::path& dir) {
             std::ofstream(dir / "config.cfg") << "killsToWin=20\n";
             std::ofstream(dir / "victim") << "untouched\n";
             fs::create_symlink(dir / "victim", dir / "config.cfg.saving");
             return (dir / "config.cfg").string();
         }},
        {"a leftover temporary file with old text",
         [](const fs::path& dir) {
             std::ofstream(dir / "config.cfg") << "killsToWin=20\n";
             std::ofstream(dir / "config.cfg.saving") << "killsToWin=99\nhalf a li";
             return (dir / "config.cfg").string();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string saved = c.prepare(dir.path());
        const bool wasLink = fs::is_symlink(dir.path() / "config.cfg");
        const fs::path beside = dir.path() / "config.cfg.saving";
        const fs::file_type besideType = fs::symlink_status(beside).type();
        const std::string path = (dir.path() / "config.cfg").string();
        ASSERT_EQ(writeConfigValues(path, {{"killsToWin", "3"}}), std::nullopt);
        EXPECT_EQ(fileText(saved), "killsToWin=3\n");
        EXPECT_EQ(fs::is_symlink(path), wasLink);
        EXPECT_EQ(fs::symlink_status(beside).type(), besideType);
        if (fs::exists(dir.path() / "victim")) {
            EXPECT_EQ(fileText((dir.path() / "victim").string()), "untouched\n");
        }
    }
}

// Places no process can write, root included (CI runs as root): a folder that does not
// exist, and a directory where the file should be. The failure is a message, never an
// exception, and nothing is left behind.
TEST(ConfigWriter, AnUnwritablePlaceIsReportedAndChangesNothing) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "config.cfg");
    const std::string missingFolder = (dir.path() / "absent" / "config.cfg").string();
    const std::string directory = (dir.path() / "config.cfg").string();
    // A FIFO blocked the save's read for good.
    const std::string fifo = (dir.path() / "fifo.cfg").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {missingFolder, directory, fifo}) {
        SCOPED_TRACE(path);
        const std::optional<std::string> error = writeConfigValues(path, {{"killsToWin", "3"}});
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("Could not save " + path + ": "), std::string::npos) << *error;
        EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(directory));
}

}  // namespace
