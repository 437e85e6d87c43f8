/*
 * Turns the program's arguments into a CommandLine, and that into output and an exit status.
 * parseCommandLine first looks for help and version anywhere on the line, then lets readOption
 * consume the arguments from left to right, and last has conflict check the options together. The
 * first error found ends the parsing and becomes a usageError. commandLineExit then prints what
 * the action calls for, or returns nothing when the game should start.
 */
#include "config/CommandLine.h"

#include "config/SettingTable.h"
#include "config/Settings.h"

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

#ifndef MM_VERSION
#error "MM_VERSION must be defined by the build"
#endif

namespace {

using Options = CommandLineOptions;

// The options that take a value, and where each one keeps it.
struct ValueOption {
    // The name includes its dashes, as it is compared with the argument's text up to any "=".
    std::string_view name;
    // A pointer to member, so one piece of code in readOption can fill whichever field the option
    // belongs to. A new option with a value needs a field, a row in the table and a line in
    // usageText.
    std::optional<std::string> Options::*field;
};
constexpr ValueOption kValueOptions[] = {
    {"--config", &Options::configPath},
    {"--assets", &Options::assetsDirectory},
    {"--record", &Options::recordPath},
    {"--replay", &Options::replayPath},
    {"--timedemo", &Options::timedemoPath},
    {"--arena", &Options::arenaName},
    {"--mode", &Options::mode},
};

// Returns a pointer into the constant table, valid for the whole run, or nullptr for an unknown
// name.
const ValueOption* findValueOption(std::string_view name) {
    for (const ValueOption& option : kValueOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// The result carries default options: whatever was read before the parsing ended is dropped.
CommandLine endingWith(CommandLine::Action action, std::string error = {}) {
    CommandLine result;
    result.action = action;
    result.error = std::move(error);
    return result;
}

CommandLine usageError(std::string message) {
    return endingWith(CommandLine::Action::usageError, std::move(message));
}

// The options that only make sense with a demo, or not with each other.
std::optional<std::string> conflict(const Options& options) {
    // Each bool counts as 0 or 1, so a sum above 1 means at least two of the three were given.
    const int demoModes = static_cast<int>(options.recordPath.has_value()) +
                          static_cast<int>(options.replayPath.has_value()) +
                          static_cast<int>(options.timedemoPath.has_value());
    if (demoModes > 1) {
        return "--record, --replay and --timedemo cannot be combined";
    }
    // Refuses --no-window with --timedemo as well, since only a replay path satisfies it.
    if (options.noWindow && !options.replayPath) {
        return "--no-window needs --replay";
    }
    if (options.arenaName && (options.replayPath || options.timedemoPath)) {
        return "--arena cannot go with --replay or --timedemo: a demo names its arena";
    }
    if (options.mode && (options.replayPath || options.timedemoPath)) {
        return "--mode cannot go with --replay or --timedemo: a demo names its mode";
    }
    // Comes after the demo check, so a bad mode given with --replay is reported as a conflict, not
    // as a bad name.
    if (options.mode && !gameModeNamed(*options.mode)) {
        return "--mode takes " + rangeText(settingRow(&Settings::mode)) + ", not '" +
               *options.mode + "'";
    }
    return std::nullopt;
}

// Reads one option with its value; moves `next` past what it used.
std::optional<std::string> readOption(std::span<const std::string_view> arguments,
                                      std::size_t& next, Options& options) {
    // Moves on before anything can return, so each call uses up at least one argument and the
    // caller's loop ends.
    const std::string_view argument = arguments[next++];
    // --no-window is not in the table of options with values, so without this test "--no-window=1"
    // would be called an unknown option.
    if (argument.starts_with("--no-window=")) {
        return "option '--no-window' takes no value";
    }
    if (argument == "--no-window") {
        if (options.noWindow) {
            return "option '--no-window' given twice";
        }
        options.noWindow = true;
        return std::nullopt;
    }
    // Splits at the first "=" only: "--config=a=b" gives the name "--config" and the value "a=b".
    // Without "=", substr takes the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const ValueOption* const option = argument.starts_with("--") ? findValueOption(name) : nullptr;
    if (option == nullptr) {
        // A single dash is enough to count as an option, so "-x" is unknown while "x" is
        // unexpected.
        if (!argument.starts_with("-")) {
            return "unexpected argument '" + std::string(argument) + "'";
        }
        return "unknown option '" + std::string(name) + "'";
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
        // This form takes any text, so a value that itself starts with "--" can be given only this
        // way.
        value = argument.substr(equals + 1);
    } else if (next < arguments.size() && !arguments[next].starts_with("--")) {
        // An option name in the value's place is a forgotten value, not a file name.
        value = arguments[next++];
    }
    // Covers a value left out, "--config=" with nothing after it, and an empty argument in the
    // value's place.
    if (value.empty()) {
        return "option '" + std::string(name) + "' needs a value";
    }
    std::optional<std::string>& field = options.*(option->field);
    // Any value already stored means a repeat, even if both are the same, as an empty one never
    // gets this far.
    if (field) {
        return "option '" + std::string(name) + "' given twice";
    }
    // Copies the text, so the options do not depend on the arguments staying alive.
    field = std::string(value);
    return std::nullopt;
}

}  // namespace

// The two searches run before any option is read, so "--config --help" prints the help instead of
// complaining about a missing value. With both on the line, help wins over version, whatever their
// order.
CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    // Asking for help or the version is answered even on a line with mistakes.
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return endingWith(CommandLine::Action::help);
        }
    }
    for (const std::string_view argument : arguments) {
        if (argument == "--version") {
            return endingWith(CommandLine::Action::version);
        }
    }
    CommandLine result;
    // The loop has no step of its own: readOption moves `next` by one, or by two when the value is
    // a separate argument.
    for (std::size_t next = 0; next < arguments.size();) {
        if (std::optional<std::string> error = readOption(arguments, next, result.options)) {
            return usageError(std::move(*error));
        }
    }
    if (std::optional<std::string> error = conflict(result.options)) {
        return usageError(std::move(*error));
    }
    return result;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    // With argc 0 there is no program name to skip, and starting at argv + 1 would put the start
    // of the range past its end.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return parseCommandLine(arguments);
}

std::string usageText(std::string_view programName) {
    std::string text = "Usage: " + std::string(programName) + " [OPTION]...\n";
    text +=
        "Play Marble Meadow.\n"
        "\n"
        "  --config FILE     read the settings from FILE instead of looking up config.cfg\n"
        "  --assets DIR      read shaders, textures and models from DIR instead of looking\n"
        "                    up Assets/\n"
        "  --arena NAME      play in the arena NAME (see docs/arenas.md)\n"
        "  --mode MODE       play MODE: classic (to a kill target), waves or daily (the\n"
        "                    waves of the day, the same for every player)\n"
        "  --record FILE     play and write every frame's controls and time to FILE\n"
        "  --replay FILE     play the demo in FILE again\n"
        "  --no-window       with --replay: simulate without a window, as fast as it goes\n"
        "  --timedemo FILE   play the demo in FILE as fast as possible and report frame times\n"
        "  -h, --help        print this help and exit\n"
        "      --version     print the version and exit\n"
        "\n"
        "Without --config, config.cfg is read from the working directory, else from\n"
        "$XDG_CONFIG_HOME/marble-meadow/ (~/.config/marble-meadow/), else the installed\n"
        "default. Without --assets, Assets/ is looked up in the working directory, beside\n"
        "the program, then in the installed data directory.\n";
    return text;
}

// The macro is a string literal, so the view stays valid for the whole run.
std::string_view gameVersion() {
    return MM_VERSION;
}

std::string versionText() {
    return "marble-meadow " + std::string(gameVersion()) + "\n";
}

// A status of 0 still means the program should end; only an empty result lets the game start.
std::optional<int> commandLineExit(const CommandLine& commandLine, std::string_view programName) {
    switch (commandLine.action) {
        case CommandLine::Action::run:
            return std::nullopt;
        case CommandLine::Action::help:
            std::cout << usageText(programName) << std::flush;
            return 0;
        case CommandLine::Action::version:
            std::cout << versionText() << std::flush;
            return 0;
        case CommandLine::Action::usageError:
            std::cerr << programName << ": " << commandLine.error << "\n"
                      << usageText(programName) << std::flush;
            return 2;
    }
    // Reached only if the action holds a value outside the enum; it then counts as a usage error.
    return 2;
}
