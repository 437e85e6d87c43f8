/*
 * Checks how a command line becomes an action, a set of options or an error text, and what is then
 * printed and returned as exit status. Most tests walk a table of argument lists through
 * parseCommandLine and compare the result field by field, with the arguments attached to each
 * failure. One test passes the parsed result on to commandLineExit and captures both output
 * streams, and the last covers the form that takes main's argc and argv.
 */
#include "config/CommandLine.h"
#include "config/Settings.h"

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// Takes the arguments without the program's name, unlike the argc and argv form tested at the end.
CommandLine parse(std::vector<std::string_view> arguments) {
    return parseCommandLine(arguments);
}

// The brackets make an empty argument visible: "--config" followed by "" reads "[--config] [] ".
std::string describe(const std::vector<std::string_view>& arguments) {
    std::string text;
    for (const std::string_view argument : arguments) {
        text += "[" + std::string(argument) + "] ";
    }
    return text;
}

// Null has to be caught here, because building a std::string from a null pointer is undefined. It
// stands for an option that was not given, which differs from an empty value.
std::optional<std::string> text(const char* value) {
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// A value may follow as the next word or after an equals sign, and only the first one splits:
// "--config=a=b.cfg" gives "a=b.cfg". A value may begin with a single dash, as "-odd" does.
TEST(CommandLine, OptionsAndTheirValues) {
    // Expected values, nullptr for an option not given.
    const struct {
        std::vector<std::string_view> arguments;
        const char* config;
        const char* assets;
        const char* record;
        const char* replay;
        const char* timedemo;
        bool noWindow;
    } cases[] = {
        {{}, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {{"--config", "my.cfg"}, "my.cfg", nullptr, nullptr, nullptr, nullptr, false},
        {{"--config=my.cfg"}, "my.cfg", nullptr, nullptr, nullptr, nullptr, false},
        {{"--config=a=b.cfg"}, "a=b.cfg", nullptr, nullptr, nullptr, nullptr, false},
        {{"--assets", "/opt/mm/Assets"},
         nullptr,
         "/opt/mm/Assets",
         nullptr,
         nullptr,
         nullptr,
         false},
        {{"--assets", "-odd"}, nullptr, "-odd", nullptr, nullptr, nullptr, false},
        {{"--config", "c", "--assets", "a"}, "c", "a", nullptr, nullptr, nullptr, false},
        {{"--record", "run.demo"}, nullptr, nullptr, "run.demo", nullptr, nullptr, false},
        {{"--replay", "run.demo"}, nullptr, nullptr, nullptr, "run.demo", nullptr, false},
        {{"--no-window", "--replay", "run.demo"},
         nullptr,
         nullptr,
         nullptr,
         "run.demo",
         nullptr,
         true},
        {{"--timedemo=run.demo"}, nullptr, nullptr, nullptr, nullptr, "run.demo", false},
        {{"--replay", "d", "--config", "c", "--assets", "a", "--no-window"},
         "c",
         "a",
         nullptr,
         "d",
         nullptr,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.arguments));
        const CommandLine result = parse(c.arguments);
        // A failure here ends the whole test, since the options of a rejected line are not worth
        // comparing; the parser's own error text is shown with it.
        ASSERT_EQ(result.action, Action::run) << result.error;
        EXPECT_EQ(result.options.configPath, text(c.config));
        EXPECT_EQ(result.options.assetsDirectory, text(c.assets));
        EXPECT_EQ(result.options.recordPath, text(c.record));
        EXPECT_EQ(result.options.replayPath, text(c.replay));
        EXPECT_EQ(result.options.timedemoPath, text(c.timedemo));
        EXPECT_EQ(result.options.noWindow, c.noWindow);
    }
}

// Names must match in full, so "--conf" is not taken for "--config". A following word such as
// "--assets" is not swallowed as a value, and an empty value counts as missing. Options that
// exclude each other are rejected even when their values are the same.
TEST(CommandLine, MistakesAreUsageErrorsThatSayWhatWasWrong) {
    const struct {
        std::vector<std::string_view> arguments;
        std::string_view error;
    } cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--conf", "x"}, "unknown option '--conf'"},
        {{"-c", "x"}, "unknown option '-c'"},
        {{"--no-window=1"}, "option '--no-window' takes no value"},
        {{"config.cfg"}, "unexpected argument 'config.cfg'"},
        {{"--config"}, "option '--config' needs a value"},
        {{"--config="}, "option '--config' needs a value"},
        {{"--config", ""}, "option '--config' needs a value"},
        {{"--config", "--assets", "a"}, "option '--config' needs a value"},
        {{"--assets", "a", "--timedemo"}, "option '--timedemo' needs a value"},
        {{"--config", "a", "--config", "b"}, "option '--config' given twice"},
        {{"--replay", "a", "--no-window", "--no-window"}, "option '--no-window' given twice"},
        {{"--record", "a", "--replay", "b"},
         "--record, --replay and --timedemo cannot be combined"},
        {{"--replay", "a", "--timedemo", "a"},
         "--record, --replay and --timedemo cannot be combined"},
        {{"--no-window"}, "--no-window needs --replay"},
        {{"--timedemo", "a", "--no-window"}, "--no-window needs --replay"},
        {{"--mode", "Waves"}, "--mode takes classic, waves or daily, not 'Waves'"},
        {{"--mode", "waves", "--replay", "a"},
         "--mode cannot go with --replay or --timedemo: a demo names its mode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.arguments));
        const CommandLine result = parse(c.arguments);
        EXPECT_EQ(result.action, Action::usageError);
        // The whole text is compared, so a change in wording has to be made here as well.
        EXPECT_EQ(result.error, c.error);
    }
}

// Help beats version, and both beat mistakes, even one that comes earlier: "--bogus --help" still
// asks for help. The parser therefore cannot settle on an error before it has seen the rest of the
// line.
TEST(CommandLine, HelpAndVersionWinOverTheRestOfTheLine) {
    const struct {
        std::vector<std::string_view> arguments;
        Action action;
    } cases[] = {
        {{"--help"}, Action::help},
        {{"-h"}, Action::help},
        {{"--bogus", "--help"}, Action::help},
        {{"--version", "--help"}, Action::help},
        {{"--version"}, Action::version},
        {{"--config", "c", "--version"}, Action::version},
        {{"--version", "stray"}, Action::version},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.arguments));
        EXPECT_EQ(parse(c.arguments).action, c.action);
    }
}

TEST(CommandLine, EachActionPrintsToItsStreamAndEndsWithItsStatus) {
    const struct {
        std::vector<std::string_view> arguments;
        // Empty means that the program goes on to run; a number is the status it should end with.
        std::optional<int> status;
        bool usageOnOut;
        bool usageOnErr;
    } cases[] = {
        {{"--config", "c"}, std::nullopt, false, false},
        {{"--help"}, 0, true, false},
        {{"--version"}, 0, false, false},
        {{"--what"}, 2, false, true},
        {{"--assets"}, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.arguments));
        // Both streams are captured around the one call and released before the checks, so that
        // failure messages are not caught as well.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> status = commandLineExit(parse(c.arguments), "marble-meadow");
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        const std::string usage = usageText("marble-meadow");
        // Checked in both directions: the usage has to appear on the expected stream and be absent
        // from the other.
        EXPECT_EQ(out.find(usage) != std::string::npos, c.usageOnOut) << out;
        EXPECT_EQ(err.find(usage) != std::string::npos, c.usageOnErr) << err;
        if (c.status == 2) {
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(err.rfind("marble-meadow: ", 0), 0u) << err;
        }
    }
}

TEST(CommandLine, VersionLineNamesTheProgramAndItsVersion) {
    // The pattern has to match the whole text: the name, three numbers joined by dots and one
    // closing newline, with nothing before or after.
    EXPECT_TRUE(
        std::regex_match(versionText(), std::regex("marble-meadow [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << versionText();
    // The help names every option it accepts.
    const std::string usage = usageText("marble-meadow");
    for (const char* option :
         {"--config FILE", "--assets DIR", "--record FILE", "--replay FILE", "--no-window",
          "--timedemo FILE", "--arena NAME", "--mode MODE", "--help", "--version"}) {
        // Looked up together with its placeholder, so renaming FILE or DIR in the help breaks this
        // too.
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, TheModeIsOneOfItsWords) {
    // The words come from the program's own list, so a mode added there is tested without a change
    // here.
    for (const std::string_view word : gameModeWords()) {
        // Kept in a named string because the argument is only a view of its characters, which must
        // outlive the parsing.
        const std::string option = "--mode=" + std::string(word);
        const std::string_view arguments[] = {option};
        const CommandLine result = parseCommandLine(arguments);
        EXPECT_EQ(result.action, CommandLine::Action::run) << result.error;
        EXPECT_EQ(result.options.mode, std::string(word));
    }
}

TEST(CommandLine, MainsArgumentsSkipTheProgramName) {
    const char* const argv[] = {"/usr/bin/marble-meadow", "--assets", "/data", nullptr};
    // The count of 3 includes the program's name but not the closing null pointer, as in main.
    const CommandLine result = parseCommandLine(3, argv);
    EXPECT_EQ(result.action, Action::run);
    EXPECT_EQ(result.options.assetsDirectory, "/data");
    // With a count of 0 there is not even a name to skip; the result is the same action as for a
    // line without arguments.
    EXPECT_EQ(parseCommandLine(0, argv).action, Action::run);
}

}  // namespace
