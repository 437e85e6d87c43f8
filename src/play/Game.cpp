#include "play/Game.h"

#include <chrono>
#include <cstdlib>

#include <glm/vec2.hpp>

#include "config/Settings.h"
#include "game/CollisionWorld.h"
#include "game/DailySeed.h"
#include "game/GameEvents.h"
#include "game/Player.h"
#include "game/SceneAssets.h"
#include "game/SceneReset.h"
#include "platform/InputSource.h"
#include "play/Controls.h"
#include "play/FrameUpdate.h"
#include "render/Camera.h"
#include "render/Light.h"

namespace {

SceneAssets startAssets;
std::optional<unsigned> fixedSeed;
unsigned currentSeed = 1;
// The calendar day the current game began on (UTC).
int currentDay = 0;

// The clock's microseconds, folded to the generator's seed width: two games started a
// moment apart differ.
unsigned clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return static_cast<unsigned>(micros ^ (micros >> 32));
}

unsigned seedOfNextGame() {
    switch (gameMode(gameRules().mode).seeding) {
        case Seeding::Unseeded:
            break;
        case Seeding::EachGame:
            return fixedSeed.value_or(clockSeed());
        case Seeding::EachDay:
            return fixedSeed.value_or(daySeed(currentDay));
    }
    return 1;
}

void beginGame() {
    resetScene();
    gameEvents.clear();
    resetMouseLook();
    buildScene(startAssets);
    createCamera(player, settings.screenWidth, settings.screenHeight);
    resetLight(settings.marbleDoomMode);
    // The Classic game never seeds the generator, so a fresh process draws the sequence of
    // seed 1; nothing draws from it before the first frame.
    currentDay = today();
    currentSeed = seedOfNextGame();
    std::srand(currentSeed);
}

}  // namespace

void startGame(const SceneAssets& assets) {
    startAssets = assets;
    beginGame();
}

void resetGame() {
    beginGame();
    // At the window's centre: mouse look reads the cursor's distance from it, and the last
    // game's travel must not turn the new player.
    if (input != nullptr) {
        input->setCursorPosition(input->cursorCentre());
    }
}

const SceneAssets& startedAssets() {
    return startAssets;
}

void useSceneAssets(const SceneAssets& assets) {
    startAssets = assets;
}

void endGame() {
    resetScene();
    destroyCollisionWorld();
}

void fixGameSeed(std::optional<unsigned> seed) {
    fixedSeed = seed;
}

unsigned gameSeed() {
    return currentSeed;
}

int gameDay() {
    return currentDay;
}
