#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the player asked for on the command line. Every option is optional: without any,
// the game starts as it always has.
struct CommandLineOptions {
    // --config FILE: the settings file to read instead of looking up config.cfg.
    std::optional<std::string> configPath;
    // --assets DIR: the folder holding Shader/, Texture/ and Models/ instead of looking up
    // Assets/.
    std::optional<std::string> assetsDirectory;
    // --arena NAME: the arena to play in instead of the configured one.
    std::optional<std::string> arenaName;
    // --mode classic|waves: the mode to play instead of the configured one.
    std::optional<std::string> mode;
    // --record FILE: play and write every frame's controls and time to FILE.
    std::optional<std::string> recordPath;
    // --replay FILE: play the demo in FILE again.
    std::optional<std::string> replayPath;
    // --timedemo FILE: play the demo in FILE as fast as possible and report frame times.
    std::optional<std::string> timedemoPath;
    // --no-window: only with --replay; simulate without a window or GL.
    bool noWindow = false;
};

// The outcome of reading the arguments. Only `run` starts the game; the others end the
// program at once with the text and status that commandLineExit gives them.
struct CommandLine {
    enum class Action { run, help, version, usageError };

    Action action = Action::run;
    CommandLineOptions options;
    // For usageError: what was wrong, one line without the program name.
    std::string error;
};

// Reads the arguments after the program name. Options take their value as the next
// argument or after "=" (--config=FILE). An unknown option, a missing or empty value, an
// option given twice, a stray argument and options that cannot go together are usage
// errors. --help and --version win over everything else on the line.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The same for main's argc and argv, argv[0] being the program name.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The help text, naming the program as it was started.
std::string usageText(std::string_view programName);

// "marble-meadow VERSION", the version being the project's.
std::string versionText();

// The game's version, as in the project file ("1.0.0").
std::string_view gameVersion();

// For every action but run: prints what the action prints (help and version on standard
// output, the error and the usage on standard error) and returns the exit status (0 for
// help and version, 2 for a usage error). For run: prints nothing and returns nothing.
std::optional<int> commandLineExit(const CommandLine& commandLine, std::string_view programName);
