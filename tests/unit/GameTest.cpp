#include "play/Game.h"

#include <gtest/gtest.h>

#include "config/Settings.h"
#include "game/Player.h"
#include "platform/InputSource.h"
#include "play/Controls.h"
#include "support/FreshScene.h"
#include "support/ProcessState.h"
#include "support/ScriptedInput.h"

namespace {

using GameTest = ScriptedGame;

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

}  // namespace
