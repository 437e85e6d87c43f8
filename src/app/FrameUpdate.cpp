#include "app/FrameUpdate.h"

#include <algorithm>
#include <cmath>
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

// The longest step the simulation takes. Cubes fall 32 units a second, jumps fall faster
// along their parabola, and collisions are only looked for between steps, so one long step
// (the first frame spans the whole start-up; a software renderer under load draws a few
// frames a second) would carry a cube clean through the floor. A slow frame is therefore
// simulated in several steps, as if the game had drawn more frames.
constexpr double kLongestStep = 0.05;
// A stall of seconds (a debugger, a suspended machine) is not replayed in full: only its
// last second is simulated.
constexpr int kMostSteps = 20;

// The part of a frame that moves the world: contacts, controls, objects and particles.
void simulate(float time, float dt) {
    // Contacts first, so that the keyboard and the updates see this step's grounding and
    // bounces.
    dispatchContacts();
    handleKeyboard(time, dt);
    // Nothing moves before the first control is used.
    if (gameState.playStarted) {
        updateScene(time, dt);
        particleSystem.update(dt);
    }
}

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
    // At 20 frames a second or more this is one step of the whole frame.
    const int steps = std::clamp(static_cast<int>(std::ceil(dt / kLongestStep)), 1, kMostSteps);
    const double step = std::min(dt / steps, kLongestStep);
    for (int remaining = steps - 1; remaining >= 0; --remaining) {
        simulate(static_cast<float>(time - remaining * step), static_cast<float>(step));
    }

    const float now = static_cast<float>(time);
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
