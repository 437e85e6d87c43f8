#include "play/Game.h"

#include <cstdlib>

#include <glm/vec2.hpp>

#include "config/Settings.h"
#include "game/CollisionWorld.h"
#include "game/GameEvents.h"
#include "game/Player.h"
#include "game/SceneAssets.h"
#include "game/SceneReset.h"
#include "platform/InputSource.h"
#include "play/Controls.h"
#include "render/Camera.h"
#include "render/Light.h"

namespace {

SceneAssets startAssets;

void beginGame() {
    resetScene();
    gameEvents.clear();
    resetMouseLook();
    buildScene(startAssets);
    createCamera(player, settings.screenWidth, settings.screenHeight);
    resetLight(settings.marbleDoomMode);
    // The game never seeds the generator, so a fresh process draws the sequence of seed 1;
    // nothing draws from it before the first frame.
    std::srand(1);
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
