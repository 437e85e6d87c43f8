#pragma once

#include <memory>
#include <string>

#include "PlayerProfile.h"
#include "assets/ModelImport.h"
#include "game/LevelProbe.h"
#include "game/Rules.h"

// How one simulated game went.
struct GameResult {
    // Seconds of play, from the first control to the game over or the time box.
    double seconds = 0.0;
    bool lost = false;
    bool won = false;
    int kills = 0;
    // Waves: the last wave that began (0 when the first never did).
    int wave = 0;
    // Waves: the longest a wave lasted, from its start to its last enemy gone (or the end).
    double longestWave = 0.0;
};

// What one game is: who plays, which mode, and the seed of the game's and the player's random
// draws.
struct GameSetup {
    const PlayerProfile* profile = nullptr;
    GameMode mode = GameMode::Waves;
    unsigned seed = 1;
    // Play stops after this many seconds, and a Waves game once this wave has been cleared.
    double timeBox = 600.0;
    int lastWave = 10;
    // A Waves game whose wave has gone on this long stops too: nobody is to be found.
    double stuckAfter = 150.0;
    // Written as a demo when not empty, a few seconds past the end so the banner shows.
    std::string demoPath;
};

// The games of one arena, on the game logic without a window, as fast as the machine goes.
// The process plays one arena (the scene's assets are made once per process).
class SimArena {
public:
    explicit SimArena(const std::string& name);
    ~SimArena();

    GameResult play(const GameSetup& setup);

private:
    std::unique_ptr<ModelFile> model;
    std::unique_ptr<LevelProbe> probe;
    bool started = false;
};
