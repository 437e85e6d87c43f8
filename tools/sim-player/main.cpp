// Simulated players: people's limits at the screen, playing the game logic without a window,
// many times faster than real time.
//
//     sim-player play ARENA MODE PROFILE SEED [FILE.demo]
//         one game; prints how it went, and records it as a demo to watch with --replay
//     sim-player bench [--games N] [--jobs J] [--arenas a,b,...] [--out PAGE.md]
//         N games (200) per arena, mode and profile; writes the page and its picture
//         (PAGE.svg beside it), docs/difficulty.md by default
//
// SIM_TRACE=1 prints, every two seconds of a game, where the player and the enemies are and
// what the screen shows.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Bench.h"
#include "DifficultyReport.h"
#include "config/Settings.h"
#include "game/GameModes.h"

namespace {

constexpr const char* kUsage =
    "usage: sim-player play ARENA MODE PROFILE SEED [FILE.demo]\n"
    "       sim-player bench [--games N] [--jobs J] [--arenas a,b,...] [--out PAGE.md]\n";
const std::vector<std::string> kShippedArenas = {"meadow", "terraces", "hedge-maze", "causeways",
                                                 "night-court"};

GameMode modeNamed(const std::string& word) {
    const std::optional<GameMode> mode = gameModeNamed(word);
    if (!mode || (*mode != GameMode::Classic && *mode != GameMode::Waves)) {
        throw std::invalid_argument("no mode " + word + " (classic or waves)");
    }
    return *mode;
}

const PlayerProfile& profileNamed(const std::string& name) {
    const PlayerProfile* profile = findProfile(name);
    if (profile == nullptr) {
        throw std::invalid_argument("no profile " + name + " (newcomer, regular or expert)");
    }
    return *profile;
}

int positive(const std::string& text) {
    const int value = std::stoi(text);
    if (value < 1) {
        throw std::invalid_argument("not a positive number: " + text);
    }
    return value;
}

std::vector<std::string> listOf(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        items.push_back(item);
    }
    return items;
}

int playOne(const std::vector<std::string>& args) {
    if (args.size() < 4 || args.size() > 5) {
        std::cerr << kUsage;
        return 2;
    }
    SimArena place(args[0]);
    GameSetup setup;
    setup.mode = modeNamed(args[1]);
    setup.profile = &profileNamed(args[2]);
    setup.seed = static_cast<unsigned>(std::stoul(args[3]));
    setup.timeBox = setup.mode == GameMode::Waves ? 600.0 : 180.0;
    if (args.size() == 5) {
        setup.demoPath = args[4];
    }
    const GameResult r = place.play(setup);
    std::cout << args[0] << ' ' << args[1] << ' ' << args[2] << " seed " << setup.seed << ": "
              << (r.won    ? "won"
                  : r.lost ? "lost"
                           : "time box")
              << " after " << r.seconds << " s, kills " << r.kills;
    if (setup.mode == GameMode::Waves) {
        std::cout << ", wave " << r.wave << ", longest wave " << r.longestWave << " s";
    }
    std::cout << '\n';
    return 0;
}

int bench(const std::vector<std::string>& args) {
    BenchPlan plan;
    plan.arenas = kShippedArenas;
    std::string out = "docs/difficulty.md";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--games" && hasValue) {
            plan.games = positive(args[++i]);
        } else if (args[i] == "--jobs" && hasValue) {
            plan.jobs = positive(args[++i]);
        } else if (args[i] == "--arenas" && hasValue) {
            plan.arenas = listOf(args[++i]);
        } else if (args[i] == "--out" && hasValue) {
            out = args[++i];
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    const std::vector<BenchCell> cells = runBench(plan);
    const std::filesystem::path page(out);
    std::filesystem::path picture = page;
    picture.replace_extension(".svg");
    std::ofstream(picture) << survivalPicture(cells);
    std::ofstream pageFile(page);
    pageFile << difficultyPage(cells, plan.games, picture.filename().string());
    if (!pageFile) {
        std::cerr << "cannot write " << out << '\n';
        return 1;
    }
    std::cout << "Wrote " << out << " and " << picture.string() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (args[0] == "play") {
            return playOne(rest);
        }
        if (args[0] == "bench") {
            return bench(rest);
        }
        std::cerr << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "sim-player: " << error.what() << '\n';
        return 255;
    }
}
