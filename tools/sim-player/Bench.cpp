/*
 * Plays every arena, mode and profile of a plan in forked child processes and gathers the games
 * back into one list of cells. A child shares no memory with its parent after the fork, so it
 * writes its games to a text file of its own, and the parent reads that file once the child has
 * ended well. The cell's index ties the two sides together: it picks the work in the child, names
 * the file and tells the parent where the games belong.
 */
#include "Bench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

// A game's result as one line of text, and back.
std::string lineOf(const GameResult& r) {
    // The order of the fields must match the one resultOf reads them in. Flags go out as 0 or 1,
    // and numbers keep the stream's default six significant digits.
    std::ostringstream out;
    out << r.seconds << ' ' << r.lost << ' ' << r.won << ' ' << r.kills << ' ' << r.wave << ' '
        << r.longestWave;
    return out.str();
}

GameResult resultOf(const std::string& line) {
    std::istringstream in(line);
    GameResult r;
    in >> r.seconds >> r.lost >> r.won >> r.kills >> r.wave >> r.longestWave;
    return r;
}

// A child under way, the index of its cell and the file it writes.
struct Running {
    pid_t pid;
    std::size_t cell;
    std::string path;
};

// Blocks until the child ends. A child killed by a signal fails the bench as a non-zero exit does;
// its file then stays, since only a file that has been read is removed.
std::vector<GameResult> collect(const Running& child) {
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("a bench process failed: " + child.path);
    }
    std::ifstream in(child.path);
    std::vector<GameResult> games;
    for (std::string line; std::getline(in, line);) {
        games.push_back(resultOf(line));
    }
    std::remove(child.path.c_str());
    return games;
}

}  // namespace

std::vector<GameResult> playCell(const std::string& arena, GameMode mode,
                                 const PlayerProfile& profile, int games, unsigned firstSeed) {
    SimArena place(arena);
    std::vector<GameResult> results;
    for (int i = 0; i < games; ++i) {
        GameSetup setup;
        setup.profile = &profile;
        setup.mode = mode;
        setup.seed = firstSeed + static_cast<unsigned>(i);
        // The same limits as kWavesSpan and kClassicSpan in DifficultyReport.cpp, which the page
        // states and the plots end at.
        setup.timeBox = mode == GameMode::Waves ? 600.0 : 180.0;
        results.push_back(place.play(setup));
    }
    return results;
}

std::vector<BenchCell> runBench(const BenchPlan& plan) {
    std::vector<BenchCell> cells;
    for (const std::string& arena : plan.arenas) {
        for (const GameMode mode : {GameMode::Classic, GameMode::Waves}) {
            for (const PlayerProfile& profile : playerProfiles()) {
                cells.push_back({arena, mode, &profile, {}});
            }
        }
    }
    std::vector<Running> running;
    // Waits for the oldest child, not the first to end. The games still land in the right cell, as
    // each child carries its index.
    const auto finishOne = [&] {
        const Running child = running.front();
        running.erase(running.begin());
        cells[child.cell].games = collect(child);
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (static_cast<int>(running.size()) >= plan.jobs) {
            finishOne();
        }
        const std::string path =
            "/tmp/difficulty-" + std::to_string(::getpid()) + "-" + std::to_string(i) + ".txt";
        // Text still buffered at the fork would be copied into the child.
        std::cout.flush();
        const pid_t pid = ::fork();
        if (pid < 0) {
            throw std::runtime_error("cannot start a bench process");
        }
        if (pid == 0) {
            int status = 0;
            // The game's own console lines (wins, lost lives) say nothing here.
            std::cout.rdbuf(nullptr);
            try {
                const BenchCell& cell = cells[i];
                std::ofstream out(path);
                for (const GameResult& game :
                     playCell(cell.arena, cell.mode, *cell.profile, plan.games, plan.firstSeed)) {
                    out << lineOf(game) << '\n';
                }
                // Flushed before the stream is tested, so that a failed write shows in the exit
                // status.
                out.flush();
                status = out ? 0 : 1;
            } catch (const std::exception& error) {
                std::cerr << error.what() << '\n';
                status = 1;
            }
            std::cout.flush();
            ::_exit(status);
        }
        running.push_back({pid, i, path});
    }
    while (!running.empty()) {
        finishOne();
    }
    return cells;
}
