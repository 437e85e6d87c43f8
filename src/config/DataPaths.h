#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the game looks for its configuration and its assets when the command line does not
// say. The working directory comes first, so a game started from the repository root reads
// exactly what it always read; the other places let an installed game start from anywhere.
struct DataPlaces {
    // The folder of the running program; empty when it cannot be found.
    std::filesystem::path executableDirectory;
    // The user's configuration folder: $XDG_CONFIG_HOME, else $HOME/.config; none when
    // neither is set.
    std::optional<std::filesystem::path> userConfigDirectory;
    // The user's data folder: $XDG_DATA_HOME, else $HOME/.local/share; none when neither is
    // set.
    std::optional<std::filesystem::path> userDataDirectory;
};

// The places of this process: the program's folder and the user's configuration and data
// folders.
DataPlaces currentDataPlaces();

// The installed data folder (assets and the default config.cfg) of a program in `binDir`.
std::filesystem::path installedDataDirectory(const std::filesystem::path& binDir);

// Where the player's records are kept: records.txt in the game's folder of the user's data
// folder; none without a data folder.
std::optional<std::filesystem::path> recordsFile(const DataPlaces& places);

// Where the player's own arena files are looked for: arenas/ in the game's folder of the
// user's data folder; none without a data folder.
std::optional<std::filesystem::path> playerArenaFolder(const DataPlaces& places);

// Tells whether a candidate exists; the real one asks the file system.
using PathExists = std::function<bool(const std::filesystem::path&)>;

// config.cfg in the working directory, in the user's configuration folder, then the
// installed default, in this order.
std::vector<std::filesystem::path> configCandidates(const DataPlaces& places);

// Assets/ in the working directory, beside the program, then in the installed data folder.
std::vector<std::filesystem::path> assetCandidates(const DataPlaces& places);

struct ConfigChoice {
    std::string path;
    // Whether the console names the file: every time it is not the working directory's
    // config.cfg, so a game started as always prints what it always printed.
    bool announce = false;
    // Where the options screen saves: the file read, except when that is the installed
    // default (a file the player cannot or should not change) or there was none; then the
    // player's own file in the user's configuration folder, which the next start reads.
    std::string savePath;
};

// The requested file; else the first candidate that is a file; else the working
// directory's config.cfg, whose absence the reader reports as "Unable to open file". Without
// a user's configuration folder, the file read is also the one saved.
ConfigChoice chooseConfigFile(const std::optional<std::string>& requested, const DataPlaces& places,
                              const PathExists& isFile);

// The folder every asset path starts with, ending in "/": the requested one; else the first
// candidate that is a folder; else "Assets/", whose missing files are reported as always.
std::string chooseAssetRoot(const std::optional<std::string>& requested, const DataPlaces& places,
                            const PathExists& isDirectory);
