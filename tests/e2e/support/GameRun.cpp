/*
 * Runs a game as a child process on an Xvfb server of its own, drives it through xdotool and
 * collects how it ended and what it wrote. Each process goes through `spawn`, with its output sent
 * to files that are read back as text. A run first brings up the display, then fills the scratch
 * directory, and `start` launches the game there. From then on `isRunning` is the hub: the waits,
 * signals and `finish` ask it, and it reaps the game and stores the outcome in `result`. A process
 * can be reaped only once, so `result` and `serverStatus` also mark which process ids must no
 * longer be signalled.
 */
#include "e2e/support/GameRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "support/FileText.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Both paths should be absolute: the child changes to the scratch directory before the program is
// looked up, and a relative symlink target would be resolved from the link's own folder.
const fs::path kGameBinary = MM_GAME_BINARY;
const fs::path kSourceDir = MM_SOURCE_DIR;
// How often the harness looks again at the game's output or state.
constexpr std::chrono::milliseconds kPollInterval{50};
// Generous: a loaded CI machine may take seconds to bring a server up.
constexpr std::chrono::seconds kDisplayReadyLimit{30};
// What the game prints when GLFW cannot open its display.
constexpr std::string_view kNoDisplay = "Failed to init glfw";

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// This process's environment with the given display and, when given, user configuration and
// data folders of the test's own.
std::vector<std::string> environmentWith(const std::string& display,
                                         const fs::path& configHome = {},
                                         const fs::path& dataHome = {}) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The lengths compared include the '=', so DISPLAY= does not also drop a variable whose
        // name merely begins with DISPLAY. The inherited values must go, because a name listed
        // twice leaves it to the reader which one counts.
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0 &&
            std::strncmp(*entry, "XAUTHORITY=", 11) != 0 &&
            (configHome.empty() || std::strncmp(*entry, "XDG_CONFIG_HOME=", 16) != 0) &&
            (dataHome.empty() || std::strncmp(*entry, "XDG_DATA_HOME=", 14) != 0)) {
            env.emplace_back(*entry);
        }
    }
    env.push_back("DISPLAY=" + display);
    if (!configHome.empty()) {
        env.push_back("XDG_CONFIG_HOME=" + configHome.string());
    }
    if (!dataHome.empty()) {
        env.push_back("XDG_DATA_HOME=" + dataHome.string());
    }
    return env;
}

// The pointers lead into `strings`, which must outlive the result and stay unchanged while it is
// used. The closing null is how exec finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

// Starts a process with standard input from /dev/null and the given output files.
int spawn(std::vector<std::string> argv, std::vector<std::string> env, const fs::path& workDir,
          const fs::path& outFile, const fs::path& errFile) {
    // The child carries these actions out in the order they are added. The output files are opened
    // before the change of directory, so relative output paths would count from the caller's
    // directory, not from `workDir`.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!workDir.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    }
    pid_t pid = -1;
    const std::vector<char*> args = pointers(argv);
    const std::vector<char*> envp = pointers(env);
    // A bare name such as "xdotool" is searched for in PATH, while a name with a slash is used as
    // it stands. `argv` needs at least the program name.
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of setting errno, so that value goes to
    // strerror.
    if (failed != 0) {
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
    }
    return pid;
}

// How a process ended, from its wait status.
GameResult endedWith(int waitStatus) {
    GameResult result;
    // A process ended by a signal has no exit status: it gets -1 and `crashed`, so it can never
    // pass for a success with status 0.
    result.exitStatus = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    result.crashed = WIFSIGNALED(waitStatus);
    return result;
}

// Waits for the process to end; how it did.
GameResult waitFor(int pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return endedWith(status);
}

// Asks `done` every `interval` until it holds or `limit` has passed, at least once; whether it
// held.
bool waitUntil(const std::function<bool()>& done, std::chrono::duration<double> limit,
               std::chrono::duration<double> interval = std::chrono::milliseconds(100)) {
    // The limit is checked only between calls of `done`, so a slow call can overrun it. With a
    // limit of 250 ms, an interval of 100 ms and instant answers, it asks at 0, 100, 200 and 300
    // ms and then gives up.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
    while (!done()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
    return true;
}

// Reaps the process if it has ended; the wait status, or none while it runs.
std::optional<int> poll(int pid) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs and -1 once it has already been reaped,
    // and both come out as none. Callers must therefore keep the first status they get. The id
    // must be that of a started process, since -1 would mean any child.
    if (waitpid(pid, &status, WNOHANG) == pid) {
        return status;
    }
    return std::nullopt;
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    std::string logPattern = (fs::temp_directory_path() / "marble-xvfb-XXXXXX.log").string();
    // mkstemps replaces the six X's in place, so it needs a writable string; 4 is the length of
    // ".log". The descriptor is not needed, as `spawn` opens the file again by name.
    const int logFd = mkstemps(logPattern.data(), 4);
    if (logFd < 0) {
        throw std::runtime_error("mkstemps failed");
    }
    close(logFd);
    logFile = logPattern;

    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Xvfb picks a free display number and writes it to the pipe once it listens.
    std::vector<std::string> argv{"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                  "-screen",   "0",          screen,
                                  "-nolisten", "tcp",        "-noreset"};
    std::vector<std::string> env = environmentWith(":0");
    serverPid = spawn(argv, env, {}, "/dev/null", logFile);
    // The parent's copy of the write end must be closed before reading. Otherwise a server that
    // dies without a word would never bring end of file, and the read below would block forever.
    close(fds[1]);
    std::string number;
    char c = 0;
    // Reads up to the newline: "99\n" becomes the display name ":99". End of file before any digit
    // leaves `number` empty, which counts as a failed start.
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        // The report has to come before `stop`, which deletes the log and would record its own
        // SIGTERM as the server's end. `stop` is called here because no destructor runs for an
        // object whose constructor throws.
        const std::string why = report();
        stop();
        throw DisplayError("Xvfb did not start. " + why);
    }
    displayName = ":" + number;

    // Listening is not yet serving: the game starts only once a client of ours got through.
    const bool served = waitUntil(
        [this] {
            if (runCommand({"xdotool", "getdisplaygeometry"}, displayName) == 0) {
                return true;
            }
            // A server that has ended will never answer, so this ends the wait early. The wait
            // then counts as served, which is why `serverStatus` is checked as well afterwards.
            serverStatus = poll(serverPid);
            return serverStatus.has_value();
        },
        kDisplayReadyLimit, kPollInterval);
    if (!served || serverStatus) {
        const std::string why = report();
        stop();
        throw DisplayError("The virtual display " + displayName + " accepts no clients. " + why);
    }
}

VirtualDisplay::~VirtualDisplay() {
    stop();
}

void VirtualDisplay::stop() {
    // A stored status means the server is already reaped and its id may belong to another process.
    // The test for a positive id matters too: kill with -1 signals every process it may reach.
    if (serverPid > 0 && !serverStatus) {
        kill(serverPid, SIGTERM);
        int status = 0;
        waitpid(serverPid, &status, 0);
        serverStatus = status;
    }
    // The overload with an error code does not throw, as needed in a function the destructor
    // calls.
    std::error_code ignored;
    fs::remove(logFile, ignored);
}

std::string VirtualDisplay::report() {
    if (!serverStatus) {
        serverStatus = poll(serverPid);
    }
    std::string state = "Xvfb still runs";
    if (serverStatus) {
        state = WIFEXITED(*serverStatus)
                    ? "Xvfb exited with status " + std::to_string(WEXITSTATUS(*serverStatus))
                    : "Xvfb was ended by signal " + std::to_string(WTERMSIG(*serverStatus));
    }
    const std::string log = fileText(logFile);
    return state + "; it said:\n" + (log.empty() ? std::string("(nothing)\n") : log);
}

int runCommand(const std::vector<std::string>& argv, const std::string& display) {
    return waitFor(spawn(argv, environmentWith(display), {}, "/dev/null", "/dev/null")).exitStatus;
}

GameResult runCapturing(const std::vector<std::string>& argv, const std::string& display) {
    const TempDir scratch;
    const fs::path out = scratch.path() / "out";
    const fs::path err = scratch.path() / "err";
    GameResult result = waitFor(spawn(argv, environmentWith(display), {}, out, err));
    // Read only after `waitFor` has returned, when the command has finished writing.
    result.out = fileText(out);
    result.err = fileText(err);
    return result;
}

long differingPixels(const fs::path& a, const fs::path& b, int width, int height) {
    // Screenshots show the whole screen, so only the window's part is compared: 800 by 600 gives
    // "800x600+0+0". This relies on the window sitting at the top left corner.
    const std::string region = std::to_string(width) + "x" + std::to_string(height) + "+0+0";
    const GameResult result = runCapturing(
        {"compare", "-metric", "AE", "-extract", region, a.string(), b.string(), "null:"});
    // compare writes the count on standard error; status 2 is a failure to compare.
    if (result.exitStatus == 2 || result.err.empty()) {
        return -1;
    }
    return std::stol(result.err);
}

GameRun::GameRun(Options options)
    : display(options.screen),
      binary(options.binary.empty() ? kGameBinary : options.binary),
      arguments(std::move(options.arguments)),
      environment(std::move(options.environment)) {
    const fs::path& workDir = scratch.path();
    // An empty text still creates an empty config.cfg; only an absent one leaves the file out. The
    // temporary stream closes at the end of the statement, so the text is on disk before the game
    // starts.
    if (options.config) {
        std::ofstream(workDir / "config.cfg") << *options.config;
    }
    fs::create_directory(workDir / "user-config");
    fs::create_directory(workDir / "user-data");
    if (options.rendererOfferAnswered) {
        fs::create_directory(workDir / "user-data" / "marble-meadow");
        std::ofstream(workDir / "user-data" / "marble-meadow" / "renderer-offer.txt")
            << "dynamicResolution offer declined\n";
    }
    // Comes after the configuration and user folders, which a run without assets still gets, and
    // wins over `copyAssets`.
    if (options.noAssets) {
        return;
    }
    if (options.copyAssets) {
        fs::copy(kSourceDir / "Assets", workDir / "Assets", fs::copy_options::recursive);
    } else {
        // Writes below this link reach the project's own Assets folder, so a test that changes
        // them must ask for the copy.
        fs::create_directory_symlink(kSourceDir / "Assets", workDir / "Assets");
    }
}

GameRun::~GameRun() {
    // Runs before the members are destroyed, so the game is gone before its scratch directory and
    // display are.
    if (gamePid > 0 && !result) {
        kill(gamePid, SIGKILL);
        waitpid(gamePid, nullptr, 0);
    }
}

void GameRun::start() {
    std::vector<std::string> argv{binary.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env =
        environmentWith(display.name(), directory() / "user-config", directory() / "user-data");
    for (const std::string& entry : environment) {
        // The name keeps its '=': "ALSOFT_DRIVERS=null" gives "ALSOFT_DRIVERS=". Each entry must
        // contain one, since an empty name would match and erase every variable. Entries are
        // applied last, so they can also replace the display and folders set above.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(env,
                      [&](const std::string& inherited) { return inherited.starts_with(name); });
        env.push_back(entry);
    }
    gamePid = spawn(argv, env, directory(), directory() / "stdout.txt", directory() / "stderr.txt");
}

std::string GameRun::currentOutput() const {
    return fileText(directory() / "stdout.txt");
}

std::string GameRun::currentErrors() const {
    return fileText(directory() / "stderr.txt");
}

long GameRun::residentKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(gamePid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line reads like "VmRSS:   123456 kB"; stol skips the blanks after the label and
        // stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void GameRun::sendSignal(int signal) {
    // Asking first also reaps a game that has ended, so the signal cannot go to a process that has
    // since taken over its id.
    if (isRunning()) {
        kill(gamePid, signal);
    }
}

bool GameRun::isRunning() {
    if (result) {
        return false;
    }
    if (const std::optional<int> status = poll(gamePid)) {
        // Stored before the possible throw below, so the DisplayError is raised once; later calls
        // just return false and the destructor leaves the process alone.
        result = endedWith(*status);
        const std::string errors = currentErrors();
        if (result->exitStatus == 255 && errors.starts_with(kNoDisplay)) {
            throw DisplayError("The game could not connect to the virtual display " +
                               display.name() + "; it said: " + errors + "\n" + display.report());
        }
        return false;
    }
    return true;
}

bool GameRun::waitForOutput(const std::string& text, std::chrono::duration<double> limit) {
    const auto printed = [&] { return currentOutput().find(text) != std::string::npos; };
    // A game that has ended prints no more, but may have printed it last.
    return waitUntil([&] { return printed() || !isRunning(); }, limit, kPollInterval) && printed();
}

bool GameRun::waitForWindow(std::chrono::duration<double> limit) {
    const auto open = [&] {
        return runCommand({"xdotool", "search", "--name", "Marble Meadow"}, display.name()) == 0;
    };
    // The wait also stops when the game ends, so the final check tells an open window from a game
    // that has gone.
    return waitUntil([&] { return !isRunning() || open(); }, limit) && isRunning();
}

bool GameRun::waitUntilPlaying(std::chrono::duration<double> limit) {
    if (!waitForWindow(limit)) {
        return false;
    }
    // Start-up loads the models and textures after the window opens; give the first frames
    // time to appear before input is sent.
    sleepFor(3.0);
    return isRunning();
}

void GameRun::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    runCommand(argv, display.name());
}

void GameRun::holdKey(const std::string& key, double seconds) {
    holdKeys({key}, seconds);
}

void GameRun::holdKeys(const std::vector<std::string>& keys, double seconds) {
    // All keys go into one xdotool call, so they go down close together. The X server keeps them
    // pressed after xdotool exits, until the matching keyup.
    std::vector<std::string> down{"keydown"};
    down.insert(down.end(), keys.begin(), keys.end());
    xdotool(down);
    sleepFor(seconds);
    std::vector<std::string> up{"keyup"};
    up.insert(up.end(), keys.begin(), keys.end());
    xdotool(up);
}

void GameRun::keyDown(const std::string& key) {
    xdotool({"keydown", key});
}

void GameRun::keyUp(const std::string& key) {
    xdotool({"keyup", key});
}

void GameRun::tapKey(const std::string& key) {
    xdotool({"key", key});
}

std::string GameRun::xdotoolOutput(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runCapturing(argv, display.name()).out;
}

int GameRun::startInDisplay(const std::vector<std::string>& argv) {
    // The caller must wait for or end this process: the run keeps no record of its id, and its
    // destructor deals only with the game.
    return spawn(argv, environmentWith(display.name()), {}, "/dev/null", "/dev/null");
}

void GameRun::buttonDown() {
    xdotool({"mousedown", "1"});
}

void GameRun::buttonUp() {
    xdotool({"mouseup", "1"});
}

void GameRun::click(double seconds) {
    buttonDown();
    sleepFor(seconds);
    buttonUp();
}

void GameRun::moveMouse(int dx, int dy) {
    // The "--" ends the options, so a negative distance such as -40 is not taken for one.
    xdotool({"mousemove_relative", "--", std::to_string(dx), std::to_string(dy)});
}

void GameRun::screenshot(const fs::path& file) {
    runCommand({"import", "-window", "root", file.string()}, display.name());
}

double GameRun::brightest(const std::string& region) {
    const fs::path shot = directory() / "brightness.png";
    const fs::path value = directory() / "brightness.txt";
    // Without this, a failed conversion would leave the value of an earlier call to be read as the
    // new one.
    fs::remove(value);
    screenshot(shot);
    runCommand({"convert", shot.string(), "-crop", region, "+repage", "-colorspace", "gray",
                "-format", "%[fx:maxima]", "info:" + value.string()},
               display.name());
    const std::string text = fileText(value);
    return text.empty() ? -1.0 : std::stod(text);
}

GameResult GameRun::finish(std::chrono::duration<double> limit) {
    waitUntil([this] { return !isRunning(); }, limit, kPollInterval);
    if (isRunning()) {
        kill(gamePid, SIGKILL);
        waitpid(gamePid, nullptr, 0);
        // Marks the killed game as reaped, so nothing signals it again. It reports `timedOut` with
        // status -1, and `crashed` stays false although a signal ended it.
        result = GameResult{};
        result->timedOut = true;
    }
    result->out = currentOutput();
    result->err = currentErrors();
    return *result;
}

GameResult GameRun::quit(std::chrono::duration<double> limit) {
    // Held until the game has ended: on a loaded machine a frame can outlast any fixed
    // press, and a key pressed and released between two polls is never seen.
    const bool running = isRunning();
    if (running) {
        keyDown("Escape");
    }
    GameResult ended = finish(limit);
    // The key's state lives in the X server and outlasts the game, so Escape is released even
    // though the game has ended.
    if (running) {
        keyUp("Escape");
    }
    return ended;
}
