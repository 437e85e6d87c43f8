#include "play/Game.h"

#include <sstream>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "config/Settings.h"
#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Player.h"
#include "particles/ParticleSystem.h"
#include "platform/InputSource.h"
#include "play/Controls.h"
#include "play/FrameUpdate.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "support/GameScene.h"
#include "support/ProcessState.h"
#include "support/ScriptedAim.h"
#include "support/ScriptedInput.h"
#include "support/StdoutCapture.h"

namespace {

// The game as start-up builds it, started anew before each test.
using GameTest = GameScene;

// A restart (the shell's R, a new game from the options page) is resetGame between two frames
// of one process. Whatever mouse look saw of the last game's window must not decide how the
// new game reads its first cursor travel: it turns as in the first game of a fresh process,
// 300 pixels at the shipped tenth of a degree a pixel being 30 degrees off the start yaw.
TEST_F(GameTest, ARestartReadsTheFirstCursorTravelAsAFreshGameDoes) {
    const struct {
        const char* lastGame;
        // Plays the end of the last game on `script` at 1 s, and what happens to the window
        // before the restart.
        void (*play)(ScriptedInput& script);
    } cases[] = {
        {"ended without the focus",
         [](ScriptedInput& script) {
             script.loseFocus(0.0, 2.0);
             script.setTime(1.0);
             handleMouseLook();
         }},
        {"was resized after its last frame",
         [](ScriptedInput& script) {
             script.setTime(1.0);
             handleMouseLook();
             settings.halfScreenWidth = 400.0f;
             settings.halfScreenHeight = 300.0f;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastGame);
        ScriptedInput last;
        input = &last;
        c.play(last);

        resetGame();
        ScriptedInput next;
        next.moveCursor({300.0, 0.0}, 3.0, 4.0);
        input = &next;
        next.setTime(3.5);
        handleMouseLook();
        EXPECT_FLOAT_EQ(player->yaw, 135.0f - 30.0f);
        EXPECT_EQ(next.cursorResetCount(), 1) << "the travel is read and the cursor put back";

        resetProcessState();
    }
}

// The clock value of the first frame: start-up takes a while before the loop runs.
constexpr double kStartTime = 1.0;

// Everything a play shows, frame by frame, in exact floats: the game state, every object's
// matrix and hit flag, the particles, the camera and the light, then the console.
std::string playRecord(const std::vector<int>& keys, double seconds) {
    ScriptedInput script;
    script.hold(GLFW_KEY_SPACE, kStartTime + 0.2, kStartTime + 0.25)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, kStartTime + 1.0, kStartTime + seconds);
    double from = kStartTime + 0.5;
    for (const int key : keys) {
        script.hold(key, from, from + 0.7);
        from += 0.9;
    }
    FrameStepper frames(script, kStartTime);
    StdoutCapture output;
    std::ostringstream record;
    record << std::hexfloat;
    const auto vec = [&record](const glm::vec3& v) {
        record << v.x << ',' << v.y << ',' << v.z << ' ';
    };
    while (frames.time() < kStartTime + seconds) {
        aimAtNearestEnemy(script, frames);
        frames.step();
        record << gameState.playStarted << gameState.won << gameState.gameOver << ' '
               << gameState.killCount << ' ' << gameState.enemyCount << ' ' << gameState.endTime
               << ' ' << particleSystem.size() << ' ' << light.range << ' ';
        vec(light.position);
        vec(light.direction);
        vec(camera->offset);
        for (const ModelInstance* object : instanceList) {
            record << object->isHit();
            for (int column = 0; column < 4; ++column) {
                vec(glm::vec3(object->transform[column]));
            }
        }
        for (const Particle& particle : particleSystem.particles()) {
            vec(particle.position);
        }
        record << '\n';
    }
    return record.str() + output.text();
}

// Restart and replays begin every game with resetGame: after a game that ended differently,
// a reset game plays exactly as the game that start-up began.
TEST_F(GameTest, ResetGamePlaysExactlyAsTheStartedGame) {
    settings.killsToWin = 4;
    const std::vector<int> keys{GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_W, GLFW_KEY_D, GLFW_KEY_S};
    const std::string first = playRecord(keys, 12.0);
    ASSERT_TRUE(gameState.won || gameState.gameOver) << "the play should reach an end";

    // Another game, left in the middle of its fight with its bullets and particles.
    playRecord({GLFW_KEY_S, GLFW_KEY_S, GLFW_KEY_D}, 5.0);
    resetGame();
    EXPECT_FALSE(gameState.playStarted);
    EXPECT_EQ(particleSystem.size(), 0u);
    EXPECT_EQ(instanceList.size(), 3u) << "level, cow and player";
    EXPECT_EQ(camera->offset, glm::vec3(0.0f, 4.0f, -10.0f));
    EXPECT_EQ(light.range, 100.0f);

    EXPECT_EQ(playRecord(keys, 12.0), first);
}

}  // namespace
