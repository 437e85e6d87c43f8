/*
 * Plays whole games of one arena on a made-up clock, with a SimPlayer in place of the mouse and
 * keyboard. The constructor loads the arena into the process-wide `arena` and `settings`; the
 * first play() starts the game and later ones reset it. Each frame the player's decision goes into
 * a DemoInput that the global `input` points at, the game advances one step, and WaveWatch reads
 * the wave progress it left. That state is shared by the whole process, so games run one after
 * another.
 */
#include "SimGame.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "SimPlayer.h"
#include "assets/AssetPath.h"
#include "config/CommandLine.h"
#include "config/Settings.h"
#include "demo/DemoInput.h"
#include "demo/DemoRecorder.h"
#include "demo/DemoReplay.h"
#include "demo/SceneHash.h"
#include "game/Arena.h"
#include "game/ArenaFile.h"
#include "game/GameModes.h"
#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/Player.h"
#include "platform/InputSource.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// The first frame's clock value: start-up takes about this long before the loop runs.
constexpr double kStartTime = 1.25;
// A recorded game goes on this long after its end, so the end banner shows in the replay long
// enough to read.
constexpr double kAfterEnd = 6.0;

// Where a Waves game's wave clock stands.
struct WaveWatch {
    int wave = 0;
    double began = 0.0;
    double longest = 0.0;

    // Called after a frame's update. During a calm `progress.wave` is taken as the coming wave: in
    // the calm before wave 3 this still counts 2, and `longest` stops growing until wave 3 begins.
    void look(double playTime) {
        const WaveProgress& progress = gameState.waves;
        const int under = progress.calm ? progress.wave - 1 : progress.wave;
        if (under != wave) {
            wave = under;
            began = playTime;
        }
        if (!progress.calm && wave > 0) {
            longest = std::max(longest, playTime - began);
        }
    }
};

}  // namespace

SimArena::SimArena(const std::string& name) {
    const ArenaReading reading = readAndCheckArena(assetPath("Arenas/" + name + ".arena"));
    if (!reading.arena) {
        std::string faults;
        for (const std::string& fault : reading.faults) {
            faults += fault + '\n';
        }
        // Thrown from the constructor, so the destructor does not run and endGame() is not called
        // for a game that never started.
        throw std::runtime_error(faults);
    }
    arena = *reading.arena;
    settings.arena = arena.name;
    settings.godMode = false;
    // The probe is built from this model's mesh, so the model comes first; as the earlier member
    // it is also destroyed last.
    model = std::make_unique<ModelFile>(arena.modelFile);
    probe = std::make_unique<LevelProbe>(model->mesh(), arena.modelPlace);
}

SimArena::~SimArena() {
    if (started) {
        endGame();
    }
    input = nullptr;
}

GameResult SimArena::play(const GameSetup& setup) {
    settings.mode = std::string(gameMode(setup.mode).word);
    fixGameSeed(setup.seed);
    DemoInput bot;
    // `bot` lives only as long as this call, so `input` is cleared again before returning.
    input = &bot;
    if (started) {
        resetGame();
    } else {
        startGame(sceneAssetsWithoutGpu());
        started = true;
    }
    // The player keeps a reference to the profile, so `setup.profile` must be set and outlive the
    // game.
    SimPlayer simPlayer(*setup.profile, arena, *probe, setup.seed);
    std::optional<DemoRecorder> recorder;
    if (!setup.demoPath.empty()) {
        recorder.emplace(setup.demoPath, bot, gameVersion());
    }
    GameResult result;
    WaveWatch watch;
    double lastTime = 0.0;
    std::optional<double> endedAt;
    std::optional<double> playFrom;
    for (int frame = 0;; ++frame) {
        const double time = kStartTime + frame * kFrameTime;
        const double sinceStart = time - kStartTime;
        const double playTime = playFrom ? sinceStart - *playFrom : 0.0;
        // Judges the state the previous frame left. With lastWave 10 the game stops once wave 11
        // has begun, not in the calm before it.
        const bool decided = gameState.gameOver || gameState.won ||
                             (setup.mode == GameMode::Waves && watch.wave > setup.lastWave) ||
                             watch.longest > setup.stuckAfter || playTime >= setup.timeBox;
        if (decided && !endedAt) {
            endedAt = sinceStart;
            result.seconds = playTime;
        }
        // Unrecorded games stop at once; recorded ones run about 360 more frames, with
        // `result.seconds` already fixed.
        if (endedAt && (!recorder || sinceStart >= *endedAt + kAfterEnd)) {
            break;
        }
        bot.play(simPlayer.decide(sinceStart));
        if (recorder) {
            // The first step is 1.25 s, since `lastTime` starts at 0; later ones are 1/60 s.
            recorder->updateFrame(time, time - lastTime);
        } else {
            updateFrame(time, time - lastTime);
        }
        lastTime = time;
        if (gameState.playStarted && !playFrom) {
            playFrom = sinceStart;
        }
        if (!endedAt) {
            watch.look(playTime);
        }
        // Any value turns the trace on, even 0.
        if (std::getenv("SIM_TRACE") != nullptr && frame % 120 == 0) {
            const ScreenView view = lookAtScreen({settings.screenWidth, settings.screenHeight});
            std::cerr << "t " << playTime << " player " << player->position.x << ','
                      << player->position.y << ',' << player->position.z << " yaw " << player->yaw
                      << " pitch " << player->pitch << " seen " << view.enemies.size() << " arrows "
                      << view.arrows.size();
            for (const ModelInstance* object : instanceList) {
                if (object->role() == Role::Enemy) {
                    const glm::vec3 p = object->getPosition();
                    std::cerr << " e " << p.x << ',' << p.y << ',' << p.z;
                }
            }
            std::cerr << '\n';
        }
    }
    result.lost = gameState.gameOver;
    result.won = gameState.won;
    result.kills = gameState.decided ? gameState.decidedKills : gameState.killCount;
    result.wave = watch.wave;
    result.longestWave = watch.longest;
    input = nullptr;
    return result;
}
