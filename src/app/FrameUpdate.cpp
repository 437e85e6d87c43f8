#include "app/FrameUpdate.h"

#include <algorithm>
#include <iostream>

#include "app/Controls.h"
#include "app/GameState.h"
#include "app/Settings.h"
#include "game/CollisionWorld.h"
#include "game/EnemySpawner.h"
#include "game/SceneUpdate.h"
#include "particles/ParticleSystem.h"
#include "render/Light.h"

namespace {

// The longest step the simulation takes in one frame. Cubes fall 32 units a second and
// collisions are only looked for once a frame, so a long frame (the first one, which spans
// the whole start-up, or any frame of a slow software renderer) would carry a cube clean
// through the floor, and a bullet through an enemy. Slower than 20 frames a second the game
// runs in slow motion instead.
constexpr double kLongestStep = 0.05;

// Declared once, in the first frame that finds the kill target reached, whether or not the
// game is over by then.
void applyWinRule(float time) {
    if (gameState.won || gameState.killCount < settings.killsToWin) {
        return;
    }
    gameState.won = true;
    // The clock value since the window system started, loading included; printed with the
    // stream's default six significant digits.
    std::cout << "YOU WON!!! TIME: " << time << "\n" << std::flush;
    gameState.endTime = static_cast<double>(time);
}

}  // namespace

void updateFrame(double time, double dt) {
    const float now = static_cast<float>(time);
    const float delta = static_cast<float>(std::min(dt, kLongestStep));

    // Contacts first, so that the keyboard and the updates see this frame's grounding and
    // bounces.
    dispatchContacts();
    handleKeyboard(now, delta);
    // Nothing moves before the first control is used.
    if (gameState.playStarted) {
        updateScene(now, delta);
        particleSystem.update(delta);
    }
    handleMouseLook();
    if (!gameState.gameOver) {
        followPlayer();
    } else {
        // The light stays where it last was and shines no more.
        light.range = 0.0f;
    }
    spawnEnemies(now);
    applyWinRule(now);
}
