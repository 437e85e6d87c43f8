#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What a finished game left behind.
struct GameResult {
    int exitStatus = -1;  // as the shell sees it: 255 for exit(-1)
    bool timedOut = false;
    bool crashed = false;  // ended by a signal
    std::string out;
    std::string err;
};

// A virtual X display of its own, so games under test never share keyboard focus.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return displayName; }

private:
    int serverPid = -1;
    std::string displayName;
};

// Runs the real marble-meadow binary in a scratch working directory (its own config.cfg,
// the project's Assets/), in a virtual display, with no standard input and a time limit.
// Input goes through xdotool as a player's would. Keys and buttons are held for at least
// 0.15 s by default: GLFW polls their state once per frame, so a shorter press can fall
// between two polls.
class GameRun {
public:
    struct Options {
        // Text of config.cfg; none leaves the file out.
        std::optional<std::string> config = std::string{};
        // Copy Assets/ instead of linking it, so a test may damage its own copy.
        bool copyAssets = false;
        // The command-line arguments after the program name.
        std::vector<std::string> arguments = {};
    };

    explicit GameRun(Options options);
    GameRun() : GameRun(Options{}) {}
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The scratch working directory; change its files before start().
    const std::filesystem::path& directory() const { return workDir; }

    void start();

    // Waits until standard output contains `text`; false after the time limit or exit.
    bool waitForOutput(const std::string& text, std::chrono::duration<double> limit);
    // Waits until the game's window exists.
    bool waitForWindow(std::chrono::duration<double> limit);
    // Waits until the game has drawn frames for a moment after opening its window.
    bool waitUntilPlaying(std::chrono::duration<double> limit = std::chrono::seconds(30));

    // xdotool key names: "w", "space", "Escape".
    void holdKey(const std::string& key, double seconds = 0.2);
    void holdKeys(const std::vector<std::string>& keys, double seconds);
    void click(double seconds = 0.2);
    void moveMouse(int dx, int dy);
    void screenshot(const std::filesystem::path& file);
    bool isRunning();
    // Sends the signal to the game, as `kill` would.
    void sendSignal(int signal);
    // The game's resident set size (VmRSS), in kilobytes; 0 once it has ended.
    long residentKilobytes() const;

    // Waits for the game to end by itself; kills it after the limit.
    GameResult finish(std::chrono::duration<double> limit = std::chrono::seconds(30));
    // Presses Escape, then finishes.
    GameResult quit(std::chrono::duration<double> limit = std::chrono::seconds(30));

    std::string currentOutput() const;
    std::string currentErrors() const;

private:
    void xdotool(const std::vector<std::string>& arguments);

    VirtualDisplay display;
    std::filesystem::path workDir;
    std::vector<std::string> arguments;
    int gamePid = -1;
    std::optional<GameResult> result;
};

// Runs a command to completion in the given display; returns its exit status.
int runCommand(const std::vector<std::string>& argv, const std::string& display);
