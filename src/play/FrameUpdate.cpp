#include "play/FrameUpdate.h"

#include <algorithm>
#include <cmath>

#include "config/Settings.h"
#include "game/CollisionWorld.h"
#include "game/GameEvents.h"
#include "game/GameModes.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "game/SceneUpdate.h"
#include "game/Waves.h"
#include "particles/ParticleSystem.h"
#include "play/CameraPull.h"
#include "play/CameraShake.h"
#include "play/Controls.h"
#include "render/Light.h"

namespace {

// The longest step the simulation takes: the frame time the game was tuned at. Collisions are
// only looked for between steps, and a cube falling along a jump's parabola from its start
// height reaches 66 units a second: a 60 Hz step moves it 1.1 units, less than its box's half
// size (1.2), so the contact that stops it is always found while its centre is still above
// the floor. A slower frame (the first one spans the whole start-up; a software renderer
// under load draws a few frames a second) is simulated in several steps, and so plays as at
// 60 frames a second.
constexpr double kLongestStep = 1.0 / 60.0;
// A stall of seconds (a debugger, a suspended machine) is not replayed in full: only its
// last second is simulated.
constexpr int kMostSteps = 60;

// The part of a frame that moves the world: contacts, controls, objects and particles.
void simulate(float time, float dt, const GameRules& rules, bool firstStep) {
    // Contacts first, so that the keyboard and the updates see this step's grounding and
    // bounces.
    dispatchContacts();
    handleKeyboard(time, dt, firstStep);
    // Nothing moves before the first control is used.
    if (gameState.playStarted) {
        updateScene(time, dt, rules);
        particleSystem.update(dt, settings.particleTTL);
    }
}

}  // namespace

GameRules gameRulesOf(const Settings& from) {
    GameRules rules;
    rules.numEnemies = from.numEnemies;
    rules.killsToWin = from.killsToWin;
    rules.godMode = from.godMode;
    rules.drawParticles = from.drawParticles;
    rules.particleCount = from.particleCount;
    rules.mode = gameModeOf(from);
    rules.lives = playsWaves(rules.mode) ? wavesStartingLives(from.lives) : from.lives;
    return rules;
}

GameRules gameRules() {
    return gameRulesOf(settings);
}

void updateFrame(double time, double dt) {
    const GameRules rules = gameRules();
    gameEvents.clear();
    // At 60 frames a second or more this is one step of the whole frame.
    const int steps = std::clamp(static_cast<int>(std::ceil(dt / kLongestStep)), 1, kMostSteps);
    const double step = std::min(dt / steps, kLongestStep);
    for (int remaining = steps - 1; remaining >= 0; --remaining) {
        simulate(static_cast<float>(time - remaining * step), static_cast<float>(step), rules,
                 remaining == steps - 1);
    }

    const float now = static_cast<float>(time);
    handleStickLook(static_cast<float>(dt));
    handleMouseLook();
    // The light follows the orbit eye, which the pull and the shake leave alone.
    pullEyeInFrontOfLevel(*collisionWorld, static_cast<float>(dt), settings.cameraAvoidsWalls);
    shakeCamera(gameEvents.all(), now, settings.hitFeedback);
    if (lightIsOut()) {
        light.range = 0.0f;
    } else {
        followPlayer();
    }
    spawnEnemies(now, rules);
    applyWinRule(now, rules);
    updateBlink(now);
}
