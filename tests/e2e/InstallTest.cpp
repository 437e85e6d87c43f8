// The game away from the repository root: the command line, an installed tree and the Debian
// package.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// Both paths are macros set at compile time, so these tests work on the source and build tree they
// were compiled for, whatever directory they are run from.
const fs::path kSourceDir = MM_SOURCE_DIR;
const fs::path kBuildDir = MM_BUILD_DIR;

// Plays a moment and quits; the whole run's result.
GameResult playBriefly(GameRun& game) {
    game.start();
    // A failed wait is recorded but does not return: gtest's ASSERT macros need a void function,
    // and this one goes on to quit the game so that the caller still gets a result to print.
    EXPECT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    game.holdKey("w", 0.3);
    return game.quit();
}

// All four checks are non-fatal, so one bad run reports each of them. The window line shows that
// the game got past its start, which a zero status alone would not.
void expectCleanRun(const GameResult& result) {
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("Opened OpenGL Window.\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find("OpenGL Error"), std::string::npos) << result.err;
}

// The project installed into a fresh prefix.
class InstalledTree : public ::testing::Test {
protected:
    // gtest calls this before each TEST_F, so every such test makes its own install. The ASSERT is
    // fatal here: when the install fails, the test body is skipped instead of failing on absent
    // files.
    void SetUp() override {
        const GameResult install =
            runCapturing({MM_CMAKE, "--install", kBuildDir.string(), "--prefix", prefix()});
        ASSERT_EQ(install.exitStatus, 0) << install.out << install.err;
    }

    // A folder below the scratch directory that nothing here creates; the install step has to make
    // it.
    std::string prefix() const { return (scratch.path() / "prefix").string(); }

    // Part of the fixture object, which gtest builds anew for each test, so files that one test
    // adds are not seen by the next.
    TempDir scratch;
};

}  // namespace

TEST(CommandLineRun, HelpVersionAndMistakesEndAtOnceWithTheirStatus) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* out;  // the start of standard output, or of standard error when empty
        const char* err;
    } cases[] = {
        {{"--help"}, 0, "Usage: marble-meadow [OPTION]...\n", ""},
        {{"--version"}, 0, "marble-meadow ", ""},
        {{"--speed", "2"}, 2, "", "marble-meadow: unknown option '--speed'\nUsage: "},
        {{"--config"}, 2, "", "marble-meadow: option '--config' needs a value\nUsage: "},
    };
    for (const auto& c : cases) {
        // The program's own path goes first, as runCapturing takes the whole command line.
        std::vector<std::string> argv{MM_GAME_BINARY};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(c.arguments.front());
        // No display at all: none of these may open a window.
        const GameResult result = runCapturing(argv, ":none");
        EXPECT_EQ(result.exitStatus, c.status);
        // rfind from position 0 can match only at the start, which makes it a prefix test. An
        // empty expected text matches any output.
        EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << result.out;
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        // Closes the gap an empty prefix leaves: for "--speed 2" the check of standard output
        // above passes whatever was printed, and this one demands that nothing was. For "--help"
        // it demands some output.
        EXPECT_EQ(result.out.empty(), std::string(c.out).empty());
    }
}

TEST(CommandLineRun, GameStartedElsewhereReadsTheAssetsAndConfigItIsGiven) {
    // The working directory is a fresh folder under the temporary directory, without Assets/.
    GameRun game({.config = std::nullopt,
                  .noAssets = true,
                  .arguments = {"--assets", (kSourceDir / "Assets").string(), "--config",
                                (kSourceDir / "config.cfg").string()}});
    const GameResult result = playBriefly(game);

    expectCleanRun(result);
    // One string holds both lines, so the configuration must be the very first thing reported and
    // the window must open directly after it.
    EXPECT_EQ(result.out.rfind("Reading config : " + (kSourceDir / "config.cfg").string() +
                                   "\nOpened OpenGL Window.\n",
                               0),
              0u)
        << result.out;
    EXPECT_NE(result.out.find("Reading shader : " + (kSourceDir / "Assets").string() +
                              "/Shader/shadowVertexShader.vert\n"),
              std::string::npos)
        << result.out;
}

TEST(CommandLineRun, WithoutAssetsAnywhereTheFirstDataFileIsReportedMissing) {
    GameRun game({.noAssets = true});
    game.start();
    // Nothing tells the game to quit: it has to end by itself within the limit.
    const GameResult result = game.finish(30s);
    EXPECT_EQ(result.exitStatus, 255);
    // The arena to play in is the first file read.
    EXPECT_EQ(result.err, "Assets/Arenas/meadow.arena: not read (No such file or directory)\n");
}

// No --assets or --config is passed, so the program in games/ has to find share/marble-meadow
// under the same prefix unaided.
TEST_F(InstalledTree, RunsFromAnotherDirectoryWithItsOwnDataAndConfig) {
    const fs::path data = fs::path(prefix()) / "share" / "marble-meadow";
    GameRun game({.config = std::nullopt,
                  .noAssets = true,
                  .binary = fs::path(prefix()) / "games" / "marble-meadow"});
    const GameResult result = playBriefly(game);

    expectCleanRun(result);
    EXPECT_EQ(result.out.rfind("Reading config : " + (data / "config.cfg").string() + "\n", 0), 0u)
        << result.out;
    EXPECT_NE(result.out.find("Reading shader : " + (data / "Assets").string() + "/Shader/"),
              std::string::npos)
        << result.out;
}

TEST_F(InstalledTree, UserConfigWinsOverTheInstalledOne) {
    GameRun game({.config = std::nullopt,
                  .noAssets = true,
                  .binary = fs::path(prefix()) / "games" / "marble-meadow"});
    // The folder lies inside the run's own directory, so the GameRun must exist before the file
    // can be written, and the file must be there before playBriefly starts the game.
    const fs::path user = game.directory() / "user-config" / "marble-meadow" / "config.cfg";
    fs::create_directories(user.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(user) << "screenWidth=800\nscreenHeight=600\n";
    const GameResult result = playBriefly(game);

    expectCleanRun(result);
    // The installed config.cfg is present too, so this first line shows which of the two was
    // chosen.
    EXPECT_EQ(result.out.rfind("Reading config : " + user.string() + "\n", 0), 0u) << result.out;
}

TEST_F(InstalledTree, DesktopEntryIsValidAndItsIconInstalled) {
    const fs::path entry = fs::path(prefix()) / "share" / "applications" / "marble-meadow.desktop";
    const GameResult result = runCapturing({"desktop-file-validate", entry.string()});
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
    // The validator can print warnings and still return zero, so both streams must be empty as
    // well.
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_TRUE(fs::is_regular_file(fs::path(prefix()) / "share" / "icons" / "hicolor" / "256x256" /
                                    "apps" / "marble-meadow.png"));
}

TEST_F(InstalledTree, ManualPageAndMetainfoAreInstalledAndValid) {
    const fs::path share = fs::path(prefix()) / "share";
    const fs::path manual = share / "man" / "man6" / "marble-meadow.6.gz";
    ASSERT_TRUE(fs::is_regular_file(manual));
    // man reads the page as a reader would; any complaint of groff's goes to standard error.
    const GameResult page = runCapturing({"man", "--warnings", "-l", manual.string()});
    EXPECT_EQ(page.exitStatus, 0) << page.err;
    // Formatting warnings need not change the exit status, hence the separate check.
    EXPECT_EQ(page.err, "");
    for (const char* heading : {"SYNOPSIS", "OPTIONS", "FILES", "ENVIRONMENT", "EXAMPLES"}) {
        EXPECT_NE(page.out.find(heading), std::string::npos) << heading;
    }

    const fs::path metainfo = share / "metainfo" / "org.marblemeadow.MarbleMeadow.metainfo.xml";
    // With --no-net the result does not depend on a connection or on remote pages.
    const GameResult check =
        runCapturing({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()});
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
}

TEST(Package, DebianPackageHoldsTheProgramItsDataAndTheDesktopEntry) {
    TempDir scratch;
    const GameResult pack =
        runCapturing({MM_CPACK, "-G", "DEB", "--config", (kBuildDir / "CPackConfig.cmake").string(),
                      "-B", scratch.path().string()});
    ASSERT_EQ(pack.exitStatus, 0) << pack.out << pack.err;
    fs::path package;
    // The package's file name is not assumed; the extension picks it out from whatever else cpack
    // leaves in the folder.
    for (const fs::directory_entry& file : fs::directory_iterator(scratch.path())) {
        if (file.path().extension() == ".deb") {
            package = file.path();
        }
    }
    ASSERT_FALSE(package.empty()) << pack.out;

    const GameResult listing = runCapturing({"dpkg-deb", "--contents", package.string()});
    ASSERT_EQ(listing.exitStatus, 0) << listing.err;
    for (const char* file : {"./usr/games/marble-meadow", "./usr/share/marble-meadow/config.cfg",
                             "./usr/share/marble-meadow/Assets/Shader/shadowVertexShader.vert",
                             "./usr/share/marble-meadow/Assets/Models/cube.model",
                             "./usr/share/marble-meadow/Assets/Texture/target.png",
                             "./usr/share/applications/marble-meadow.desktop",
                             "./usr/share/icons/hicolor/256x256/apps/marble-meadow.png",
                             "./usr/share/man/man6/marble-meadow.6.gz",
                             "./usr/share/metainfo/org.marblemeadow.MarbleMeadow.metainfo.xml",
                             "./usr/share/doc/marble-meadow/copyright"}) {
        // The listing ends each line with the path, so the added newline pins the end of the name:
        // "./usr/games/marble-meadow" is not satisfied by a longer name that begins the same way.
        EXPECT_NE(listing.out.find(std::string(file) + "\n"), std::string::npos) << file;
    }
    const GameResult fields = runCapturing({"dpkg-deb", "--field", package.string(), "Package"});
    // Asked for a single field, dpkg-deb prints its bare value without the field's name.
    EXPECT_EQ(fields.out, "marble-meadow\n");

    // Errors only: the warnings left are listed, with their reasons, in docs/command-line.md.
    const GameResult lint = runCapturing({"lintian", "--fail-on", "error", package.string()});
    EXPECT_EQ(lint.exitStatus, 0) << lint.out << lint.err;
}
