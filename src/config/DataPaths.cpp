/*
 * Works out where the game's settings, assets, records and player arenas live. currentDataPlaces
 * reads the environment and the program's own location once into a DataPlaces, and the other
 * functions build their paths from that. The candidate lists are in order of preference, and the
 * choose functions take the first entry that the caller's test accepts. Those tests are passed in,
 * so the choice itself does not touch the disk.
 */
#include "config/DataPaths.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#ifndef MM_DATA_FROM_BIN
#error "MM_DATA_FROM_BIN must be defined by the build"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kConfigName = "config.cfg";
constexpr const char* kAssetsName = "Assets";

// A variable set to nothing counts as unset, so it cannot yield an empty path.
std::optional<fs::path> environmentPath(const char* name) {
    const char* const value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return fs::path(value);
}

// An absolute $`variable`, else `fromHome` under $HOME; a relative one is to be ignored.
std::optional<fs::path> userFolder(const char* variable, const char* fromHome) {
    // With XDG_CONFIG_HOME=conf and HOME=/home/u the result is /home/u/.config, as "conf" is not
    // absolute.
    if (const auto xdg = environmentPath(variable); xdg && xdg->is_absolute()) {
        return *xdg;
    }
    if (const auto home = environmentPath("HOME")) {
        return *home / fromHome;
    }
    return std::nullopt;
}

// Ends the folder name with exactly one "/", as every asset path is appended to it.
std::string withSlash(std::string directory) {
    if (!directory.ends_with('/')) {
        directory += '/';
    }
    return directory;
}

}  // namespace

DataPlaces currentDataPlaces() {
    DataPlaces places;
    std::error_code error;
    // On Linux this link names the running program. The error_code form does not throw when the
    // link cannot be read; the folder then stays empty, and the candidate lists leave out the
    // places that depend on it.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        places.executableDirectory = program.parent_path();
    }
    places.userConfigDirectory = userFolder("XDG_CONFIG_HOME", ".config");
    places.userDataDirectory = userFolder("XDG_DATA_HOME", ".local/share");
    return places;
}

fs::path installedDataDirectory(const fs::path& binDir) {
    // Relative to the program, so an install under any prefix (or an unpacked package)
    // finds its own data.
    return (binDir / MM_DATA_FROM_BIN).lexically_normal();
}

// Only names the file; nothing here creates it or its folders.
std::optional<fs::path> recordsFile(const DataPlaces& places) {
    if (!places.userDataDirectory) {
        return std::nullopt;
    }
    return *places.userDataDirectory / "marble-meadow" / "records.txt";
}

std::optional<fs::path> playerArenaFolder(const DataPlaces& places) {
    if (!places.userDataDirectory) {
        return std::nullopt;
    }
    return *places.userDataDirectory / "marble-meadow" / "arenas";
}

// chooseConfigFile relies on this order: the working directory's file is always first, and the
// installed default is last whenever the program's folder is known.
std::vector<fs::path> configCandidates(const DataPlaces& places) {
    std::vector<fs::path> candidates{kConfigName};
    if (places.userConfigDirectory) {
        candidates.push_back(*places.userConfigDirectory / "marble-meadow" / kConfigName);
    }
    if (!places.executableDirectory.empty()) {
        candidates.push_back(installedDataDirectory(places.executableDirectory) / kConfigName);
    }
    return candidates;
}

std::vector<fs::path> assetCandidates(const DataPlaces& places) {
    std::vector<fs::path> candidates{kAssetsName};
    if (!places.executableDirectory.empty()) {
        candidates.push_back(places.executableDirectory / kAssetsName);
        candidates.push_back(installedDataDirectory(places.executableDirectory) / kAssetsName);
    }
    return candidates;
}

ConfigChoice chooseConfigFile(const std::optional<std::string>& requested, const DataPlaces& places,
                              const PathExists& isFile) {
    // A requested file is taken without testing that it exists, so a mistyped name is not silently
    // replaced by another file.
    if (requested) {
        return {*requested, true, *requested};
    }
    const std::vector<fs::path> candidates = configCandidates(places);
    const auto found = std::find_if(candidates.begin(), candidates.end(), isFile);
    // The starting point for when nothing is found: the plain name in the working directory,
    // unannounced.
    ConfigChoice choice{candidates.front().string(), false, candidates.front().string()};
    if (found != candidates.end()) {
        choice.path = found->string();
        // A file in the working directory is the expected case, so only one found elsewhere is
        // announced.
        choice.announce = found != candidates.begin();
        choice.savePath = choice.path;
    }
    // Without the program's folder the last candidate is not the installed default, hence the
    // first test. The end test must come before `found` is dereferenced.
    const bool installedDefault = !places.executableDirectory.empty() &&
                                  found != candidates.end() && *found == candidates.back();
    // Settings are not written over the installed default when the user has a folder of their own.
    // With no file found and a user folder of /home/u/.config, the game reads config.cfg but saves
    // to /home/u/.config/marble-meadow/config.cfg. A file found in the working directory or the
    // user's folder is saved in place.
    if ((installedDefault || found == candidates.end()) && places.userConfigDirectory) {
        choice.savePath = (*places.userConfigDirectory / "marble-meadow" / kConfigName).string();
    }
    return choice;
}

std::string chooseAssetRoot(const std::optional<std::string>& requested, const DataPlaces& places,
                            const PathExists& isDirectory) {
    // Taken untested, like a requested settings file.
    if (requested) {
        return withSlash(*requested);
    }
    for (const fs::path& candidate : assetCandidates(places)) {
        if (isDirectory(candidate)) {
            return withSlash(candidate.string());
        }
    }
    // With no folder found the result is still a usable prefix, "Assets/", so the failure shows up
    // when a file is opened, not here.
    return withSlash(kAssetsName);
}
