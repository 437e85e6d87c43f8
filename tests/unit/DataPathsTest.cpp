#include "config/DataPaths.h"

#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// An installed game: the program in /opt/mm/bin, the user's configuration under /home/p.
const DataPlaces kInstalled{"/opt/mm/bin", fs::path("/home/p/.config")};

// Answers from a fixed set of existing paths instead of the file system.
PathExists existing(std::set<std::string> paths) {
    return
        [paths = std::move(paths)](const fs::path& path) { return paths.contains(path.string()); };
}

TEST(DataPaths, InstalledDataSitsBesideTheProgramsFolder) {
    EXPECT_EQ(installedDataDirectory("/usr/bin"), fs::path("/usr/share/marble-meadow"));
    EXPECT_EQ(installedDataDirectory("/tmp/prefix/bin/"),
              fs::path("/tmp/prefix/share/marble-meadow"));
}

TEST(DataPaths, ConfigIsTheFirstFileFoundAndNamedUnlessItIsTheWorkingDirectorysOwn) {
    const std::string user = "/home/p/.config/marble-meadow/config.cfg";
    const std::string shipped = "/opt/mm/share/marble-meadow/config.cfg";
    const struct {
        std::set<std::string> files;
        std::string path;
        bool announce;
        // Where the options screen saves: never the installed default, which a player cannot
        // write (or, as root, should not).
        std::string savePath;
    } cases[] = {
        {{"config.cfg", user, shipped}, "config.cfg", false, "config.cfg"},
        {{"config.cfg"}, "config.cfg", false, "config.cfg"},
        {{user, shipped}, user, true, user},
        {{user}, user, true, user},
        {{shipped}, shipped, true, user},
        // Nothing anywhere: the working directory's file, whose absence is reported as always.
        {{}, "config.cfg", false, user},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " of " + std::to_string(c.files.size()));
        const ConfigChoice choice = chooseConfigFile(std::nullopt, kInstalled, existing(c.files));
        EXPECT_EQ(choice.path, c.path);
        EXPECT_EQ(choice.announce, c.announce);
        EXPECT_EQ(choice.savePath, c.savePath);
    }
    // With no user's folder known ($HOME unset) there is nowhere better than the file read.
    const DataPlaces homeless{"/opt/mm/bin", std::nullopt};
    EXPECT_EQ(chooseConfigFile(std::nullopt, homeless, existing({shipped})).savePath, shipped);
    EXPECT_EQ(chooseConfigFile(std::nullopt, homeless, existing({})).savePath, "config.cfg");
}

TEST(DataPaths, RequestedConfigIsReadEvenWhenOthersExist) {
    const ConfigChoice choice =
        chooseConfigFile("my.cfg", kInstalled, existing({"config.cfg", "my.cfg"}));
    EXPECT_EQ(choice.path, "my.cfg");
    EXPECT_TRUE(choice.announce);
    EXPECT_EQ(choice.savePath, "my.cfg");
    // A missing requested file is still the one read, so its absence is reported.
    EXPECT_EQ(chooseConfigFile("gone.cfg", kInstalled, existing({"config.cfg"})).path, "gone.cfg");
}

TEST(DataPaths, AssetsAreTheFirstFolderFound) {
    const std::string beside = "/opt/mm/bin/Assets";
    const std::string installed = "/opt/mm/share/marble-meadow/Assets";
    const struct {
        std::set<std::string> folders;
        std::string root;
    } cases[] = {
        {{"Assets", beside, installed}, "Assets/"},
        {{beside, installed}, "/opt/mm/bin/Assets/"},
        {{installed}, "/opt/mm/share/marble-meadow/Assets/"},
        {{}, "Assets/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(chooseAssetRoot(std::nullopt, kInstalled, existing(c.folders)), c.root);
    }
}

TEST(DataPaths, RequestedAssetsEndInOneSlash) {
    const PathExists all = [](const fs::path&) { return true; };
    EXPECT_EQ(chooseAssetRoot("/data/Assets", kInstalled, all), "/data/Assets/");
    EXPECT_EQ(chooseAssetRoot("/data/Assets/", kInstalled, all), "/data/Assets/");
    EXPECT_EQ(chooseAssetRoot("../A", kInstalled, all), "../A/");
}

TEST(DataPaths, UnknownPlacesAreSkipped) {
    // No program folder and no home: only the working directory is looked at.
    const DataPlaces nowhere{};
    EXPECT_EQ(configCandidates(nowhere), std::vector<fs::path>{"config.cfg"});
    EXPECT_EQ(assetCandidates(nowhere), std::vector<fs::path>{"Assets"});
    EXPECT_EQ(chooseAssetRoot(std::nullopt, nowhere, existing({"/Assets"})), "Assets/");
}

TEST(DataPaths, UserConfigFolderFollowsTheEnvironment) {
    const struct {
        const char* xdg;  // nullptr: unset
        const char* home;
        std::optional<fs::path> folder;
    } cases[] = {
        {"/x/conf", "/home/p", fs::path("/x/conf")},
        {nullptr, "/home/p", fs::path("/home/p/.config")},
        {"", "/home/p", fs::path("/home/p/.config")},
        // A relative XDG_CONFIG_HOME is invalid and ignored.
        {"rel/conf", "/home/p", fs::path("/home/p/.config")},
        {nullptr, nullptr, std::nullopt},
    };
    const auto restore = [](const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    const char* const oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* const oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg != nullptr ? c.xdg : "(unset)") + " / " +
                     (c.home != nullptr ? c.home : "(unset)"));
        restore("XDG_CONFIG_HOME", c.xdg);
        restore("HOME", c.home);
        EXPECT_EQ(currentDataPlaces().userConfigDirectory, c.folder);
    }
    restore("XDG_CONFIG_HOME", oldXdg != nullptr ? savedXdg.c_str() : nullptr);
    restore("HOME", oldHome != nullptr ? savedHome.c_str() : nullptr);
}

TEST(DataPaths, ProgramFolderIsTheTestsOwn) {
    // The real lookup of the running program: this test binary.
    const DataPlaces places = currentDataPlaces();
    EXPECT_TRUE(fs::exists(places.executableDirectory / "unit_tests"))
        << places.executableDirectory;
}

}  // namespace
