// Records the project's own demos: a minute of play at 60 frames a second by a scripted
// player who turns towards the nearest enemy, fires, walks and jumps, on the game logic
// without a window; or, given an arena, a tour of it (ArenaTour.h) that fires as it goes.
// The controls are decided from the scene, so the file is the same on every run; `make demo`
// writes them and the output is committed. With --waves it records a game of the Waves mode
// instead, from a fixed seed, until the scripted player's last life is gone (or three minutes
// have passed).
//
//     demo-maker demos/meadow.demo
//     demo-maker demos/terraces.demo terraces
//     demo-maker --waves demos/waves.demo
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>

#include "ArenaTour.h"
#include "assets/AssetPath.h"
#include "config/CommandLine.h"
#include "config/Settings.h"
#include "demo/DemoFile.h"
#include "demo/DemoInput.h"
#include "demo/DemoRecorder.h"
#include "demo/DemoReplay.h"
#include "demo/SceneHash.h"
#include "game/Arena.h"
#include "game/ArenaFile.h"
#include "game/GameState.h"
#include "play/Game.h"
#include "support/ScriptedAim.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// The first frame's clock value: start-up takes about this long before the loop runs.
constexpr double kStartTime = 1.25;
constexpr double kPlaySeconds = 60.0;
constexpr double kLongestWavesSeconds = 180.0;
// The Waves demo goes on this long after the game is over, so its end banner shows.
constexpr double kAfterGameOver = 2.0;
// The Waves demo's seed, written in its header: the same file on every run.
constexpr unsigned kWavesSeed = 20261217;
// The most the player turns in one frame, so the view swings like a hand on a mouse.
constexpr double kLargestTurnPixels = 60.0;
// The jump starts play; the first shot waits until the enemies have left the player's start.
constexpr double kJumpAt = 0.5;
constexpr double kFireFrom = 1.5;

// The bit a demo frame keeps the control in.
std::uint32_t bitOf(const std::vector<DemoControl>& table, int code) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].code == code) {
            return 1u << i;
        }
    }
    return 0;
}

// The cursor travel towards the nearest enemy, at a hand's pace.
glm::dvec2 aimOffset() {
    const std::optional<glm::dvec2> travel = cursorTravelToNearestEnemy();
    if (!travel) {
        return {0.0, 0.0};
    }
    // Whole pixels, as a mouse reports them.
    const auto pixels = [](double travel) {
        return std::round(std::clamp(travel, -kLargestTurnPixels, kLargestTurnPixels));
    };
    return {pixels(travel->x), pixels(travel->y)};
}

// A few seconds one way, then another: a moving target is harder to hit.
std::uint32_t walkingKeys(double playTime) {
    static const int kPattern[][2] = {
        {GLFW_KEY_W, 0}, {GLFW_KEY_A, 0}, {GLFW_KEY_W, GLFW_KEY_D}, {GLFW_KEY_S, 0},
        {GLFW_KEY_D, 0}, {0, 0},          {GLFW_KEY_W, GLFW_KEY_A}, {GLFW_KEY_S, GLFW_KEY_D},
    };
    constexpr double kLegSeconds = 2.5;
    const auto leg = static_cast<std::size_t>(playTime / kLegSeconds) % std::size(kPattern);
    std::uint32_t keys = 0;
    for (const int key : kPattern[leg]) {
        keys |= bitOf(demoKeys(), key);
    }
    return keys;
}

// The controls the scripted player holds in the frame, decided from the scene before its
// update.
FrameControls decide(double playTime) {
    FrameControls frame;
    frame.keys = playTime >= kFireFrom ? walkingKeys(playTime) : 0u;
    // A jump every second carries the player over ledges a tumble cannot climb.
    if ((playTime >= kJumpAt && playTime < kJumpAt + 0.05) ||
        (playTime >= kFireFrom && std::fmod(playTime, 1.0) < 0.05)) {
        frame.keys |= bitOf(demoKeys(), GLFW_KEY_SPACE);
    }
    if (playTime >= kFireFrom && !gameState.gameOver) {
        frame.buttons = bitOf(demoButtons(), GLFW_MOUSE_BUTTON_LEFT);
    }
    frame.cursorOffset = playTime >= kFireFrom ? aimOffset() : glm::dvec2(0.0, 0.0);
    return frame;
}

// The tour's controls: forwards when the way lies ahead, a jump where it climbs and once a
// second, and the fire button held.
FrameControls tour(ArenaTour& guide, double playTime) {
    FrameControls frame;
    if (playTime < kFireFrom) {
        if (playTime >= kJumpAt && playTime < kJumpAt + 0.05) {
            frame.keys = bitOf(demoKeys(), GLFW_KEY_SPACE);
        }
        return frame;
    }
    const ArenaTour::Step step = guide.next(playTime);
    if (step.forwards) {
        frame.keys |= bitOf(demoKeys(), GLFW_KEY_W);
    }
    if (step.climbs || std::fmod(playTime, 1.0) < 0.05) {
        frame.keys |= bitOf(demoKeys(), GLFW_KEY_SPACE);
    }
    if (!gameState.gameOver) {
        frame.buttons = bitOf(demoButtons(), GLFW_MOUSE_BUTTON_LEFT);
    }
    frame.cursorOffset = step.cursorTravel;
    return frame;
}

// The arena of that name among the shipped ones, made the arena in play.
void playIn(const std::string& name) {
    const ArenaReading reading = readAndCheckArena(assetPath("Arenas/" + name + ".arena"));
    if (!reading.arena) {
        std::string faults;
        for (const std::string& fault : reading.faults) {
            faults += fault + '\n';
        }
        throw std::runtime_error(faults);
    }
    arena = *reading.arena;
    // The demo's header names it, so that every replay plays there.
    settings.arena = arena.name;
}

// Whether the recording goes on at `playTime`: the Classic demo's minute, or the Waves game
// until a moment after its end.
bool goesOn(bool waves, double playTime, std::optional<double>& overAt) {
    if (!waves) {
        return playTime < kPlaySeconds;
    }
    if (gameState.gameOver && !overAt) {
        overAt = playTime;
    }
    return playTime < kLongestWavesSeconds && (!overAt || playTime < *overAt + kAfterGameOver);
}

}  // namespace

int main(int argc, char** argv) {
    const bool waves = argc > 1 && std::string(argv[1]) == "--waves";
    const std::vector<std::string> arguments(argv + (waves ? 2 : 1), argv + argc);
    if (arguments.empty() || arguments.size() > 2) {
        std::cerr << "usage: demo-maker [--waves] FILE [ARENA]\n";
        return 2;
    }
    try {
        std::unique_ptr<ArenaTour> guide;
        if (arguments.size() == 2) {
            playIn(arguments[1]);
            guide = std::make_unique<ArenaTour>(arena);
        }
        if (waves) {
            // Three lives, as the Relaxed preset gives, and the enemies' own shots.
            settings.mode = gameMode(GameMode::Waves).word;
            settings.lives = 3;
            fixGameSeed(kWavesSeed);
        } else {
            // The scripted player does not dodge, and ten enemies shoot a player who does not
            // within seconds; godMode keeps the whole minute in play (the demo's header
            // carries it, so every replay plays with it).
            settings.godMode = true;
        }
        startGame(sceneAssetsWithoutGpu());
        // The scripted player's controls, played as a demo frame is.
        DemoInput bot;
        DemoRecorder recorder(arguments[0], bot, gameVersion());
        double lastTime = 0.0;
        std::optional<double> overAt;
        for (int frame = 0; goesOn(waves, frame * kFrameTime, overAt); ++frame) {
            const double time = kStartTime + frame * kFrameTime;
            bot.play(guide ? tour(*guide, time - kStartTime) : decide(time - kStartTime));
            recorder.updateFrame(time, time - lastTime);
            lastTime = time;
        }
        std::cout << gameEndLine("Record", recorder.frameCount()) << '\n';
        if (guide) {
            std::cout << "Places reached: " << guide->placesReached() << '\n';
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 255;
    }
    return 0;
}
