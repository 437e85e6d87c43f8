#include "app/FrameUpdate.h"

#include <algorithm>
#include <cmath>

#include "app/Controls.h"
#include "app/Settings.h"
#include "game/CollisionWorld.h"
#include "game/GameState.h"
#include "game/Rules.h"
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
void simulate(float time, float dt, const GameRules& rules) {
    // Contacts first, so that the keyboard and the updates see this step's grounding and
    // bounces.
    dispatchContacts();
    handleKeyboard(time, dt);
    // Nothing moves before the first control is used.
    if (gameState.playStarted) {
        updateScene(time, dt, rules);
        particleSystem.update(dt, settings.particleTTL);
    }
}

}  // namespace

GameRules gameRules() {
    GameRules rules;
    rules.numEnemies = settings.numEnemies;
    rules.killsToWin = settings.killsToWin;
    rules.godMode = settings.godMode;
    rules.drawParticles = settings.drawParticles;
    rules.particleCount = settings.particleCount;
    return rules;
}

void updateFrame(double time, double dt) {
    const GameRules rules = gameRules();
    // At 20 frames a second or more this is one step of the whole frame.
    const int steps = std::clamp(static_cast<int>(std::ceil(dt / kLongestStep)), 1, kMostSteps);
    const double step = std::min(dt / steps, kLongestStep);
    for (int remaining = steps - 1; remaining >= 0; --remaining) {
        simulate(static_cast<float>(time - remaining * step), static_cast<float>(step), rules);
    }

    const float now = static_cast<float>(time);
    handleMouseLook();
    if (lightIsOut()) {
        light.range = 0.0f;
    } else {
        followPlayer();
    }
    spawnEnemies(now, rules);
    applyWinRule(now, rules);
}
