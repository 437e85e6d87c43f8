#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

// What a finished game left behind.
struct GameResult {
    int exitStatus = -1;  // as the shell sees it: 255 for exit(-1)
    bool timedOut = false;
    bool crashed = false;  // ended by a signal
    std::string out;
    std::string err;
};

// The virtual display failed, not the game: it did not start, accept clients or stay up.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A virtual X display of its own, so games under test never share keyboard focus. It never
// resets (a server that resets when its last client leaves refuses the next one for a
// moment), and construction returns only once it accepts clients; DisplayError otherwise.
class VirtualDisplay {
public:
    // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
    explicit VirtualDisplay(const std::string& screen = "1280x720x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return displayName; }
    // What the server itself has said, and whether it still runs, for failure reports.
    std::string report();

private:
    void stop();

    int serverPid = -1;
    std::optional<int> serverStatus;
    std::filesystem::path logFile;
    std::string displayName;
};

// Runs the real marble-meadow binary in a scratch working directory (its own config.cfg,
// the project's Assets/), in a virtual display, with no standard input and a time limit.
// Input goes through xdotool as a player's would. Keys and buttons are held for 0.2 s by
// default, as a player holds them; tapKey sends an instant press and release. The user's
// configuration and data folders ($XDG_CONFIG_HOME, $XDG_DATA_HOME) are empty folders of the
// run, so a developer's own settings never reach a test and a test's games never reach the
// player's records.
class GameRun {
public:
    struct Options {
        // Text of config.cfg; none leaves the file out.
        std::optional<std::string> config = std::string{};
        // Copy Assets/ instead of linking it, so a test may damage its own copy.
        bool copyAssets = false;
        // Leave Assets/ out of the working directory.
        bool noAssets = false;
        // The program to run; empty for the game built with the tests.
        std::filesystem::path binary{};
        std::vector<std::string> arguments{};
        // The virtual screen, WIDTHxHEIGHTxDEPTH.
        std::string screen = "1280x720x24";
        // NAME=VALUE entries that replace the inherited ones of that name. By default the
        // game's sound goes to OpenAL's null output: no test plays aloud or depends on the
        // machine having a sound card.
        std::vector<std::string> environment{"ALSOFT_DRIVERS=null"};
        // The software renderer the tests draw with would have the game offer dynamic
        // resolution; a test runs with its own settings, as if the player had declined it.
        bool rendererOfferAnswered = true;
    };

    explicit GameRun(Options options);
    GameRun() : GameRun(Options{}) {}
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The scratch working directory; change its files before start().
    const std::filesystem::path& directory() const { return scratch.path(); }

    // Starts the game. A game that cannot connect to its display ends the test with a
    // DisplayError carrying the server's own messages, wherever the test next looks at it.
    void start();

    // Waits until standard output contains `text`; false after the time limit or exit.
    bool waitForOutput(const std::string& text, std::chrono::duration<double> limit);
    // Waits until the game's window exists; false when the game ends or the limit passes first.
    bool waitForWindow(std::chrono::duration<double> limit);
    // Waits until the game has drawn frames for a moment after opening its window.
    bool waitUntilPlaying(std::chrono::duration<double> limit = std::chrono::seconds(30));

    // xdotool key names: "w", "space", "Escape".
    void holdKey(const std::string& key, double seconds = 0.2);
    void holdKeys(const std::vector<std::string>& keys, double seconds);
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    // Press and release with nothing in between, quicker than a frame.
    void tapKey(const std::string& key);
    // The left mouse button.
    void buttonDown();
    void buttonUp();
    void click(double seconds = 0.2);
    void moveMouse(int dx, int dy);
    void screenshot(const std::filesystem::path& file);
    // The brightest pixel of a region of the screen ("WxH+X+Y"), from 0 (black) to 1
    // (white); below 0 when no screenshot could be taken.
    double brightest(const std::string& region);
    // xdotool with any arguments, in the game's display; its standard output.
    std::string xdotoolOutput(const std::vector<std::string>& arguments);
    // Runs another program in the game's display, in the background; its process id.
    int startInDisplay(const std::vector<std::string>& argv);
    const std::string& displayName() const { return display.name(); }
    bool isRunning();
    // Sends the signal to the game, as `kill` would.
    void sendSignal(int signal);
    // The game's resident set size (VmRSS), in kilobytes; 0 once it has ended.
    long residentKilobytes() const;

    // Waits for the game to end by itself; kills it after the limit.
    GameResult finish(std::chrono::duration<double> limit = std::chrono::seconds(30));
    // Holds Escape until the game ends or the limit passes.
    GameResult quit(std::chrono::duration<double> limit = std::chrono::seconds(30));

    std::string currentOutput() const;
    std::string currentErrors() const;

private:
    void xdotool(const std::vector<std::string>& arguments);

    VirtualDisplay display;
    TempDir scratch;
    std::filesystem::path binary;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    int gamePid = -1;
    std::optional<GameResult> result;
};

// Runs a command to completion in the given display; returns its exit status.
int runCommand(const std::vector<std::string>& argv, const std::string& display);

// The same, keeping what it wrote: exit status, standard output and standard error.
GameResult runCapturing(const std::vector<std::string>& argv, const std::string& display = ":0");

// The number of pixels that differ between the top-left width x height of two screenshots;
// -1 when they cannot be compared.
long differingPixels(const std::filesystem::path& a, const std::filesystem::path& b, int width,
                     int height);
