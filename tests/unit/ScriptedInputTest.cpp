/*
 * Checks the scripted controls that stand in for a real keyboard and mouse, and the stepper that
 * plays frames with them. A script answers for the time last set on it; the stepper sets that time
 * as it advances and makes the script the global input for as long as it lives.
 */
#include "support/ScriptedInput.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "support/FreshScene.h"

namespace {

TEST(ScriptedInput, ControlsAreDownOverHalfOpenSpans) {
    ScriptedInput script;
    script.hold(GLFW_KEY_W, 1.0, 2.0).hold(GLFW_KEY_W, 3.0, 4.0).holdButton(0, 1.5, 1.6);
    const struct {
        double time;
        bool w;
        bool button;
    } cases[] = {{0.99, false, false}, {1.0, true, false}, {1.55, true, true},
                 {2.0, false, false},  {3.5, true, false}, {4.0, false, false}};
    for (const auto& c : cases) {
        script.setTime(c.time);
        EXPECT_EQ(script.isKeyDown(GLFW_KEY_W), c.w) << c.time;
        EXPECT_EQ(script.isKeyDown(GLFW_KEY_S), false) << c.time;
        EXPECT_EQ(script.isMouseButtonDown(0), c.button) << c.time;
    }
}

TEST(ScriptedInput, CursorMovesFromWhereTheGameLastPutIt) {
    ScriptedInput script;
    EXPECT_EQ(script.cursorPosition(), glm::dvec2(640.0, 360.0));
    // Both moves are active at 1.6 and add up in full, not by elapsed share: 640 + 5 + 1 and 360 -
    // 2 + 1.
    script.moveCursor({5.0, -2.0}, 1.0, 2.0).moveCursor({1.0, 1.0}, 1.5, 2.0);
    script.setTime(1.6);
    EXPECT_EQ(script.cursorPosition(), glm::dvec2(646.0, 359.0));
    script.setCursorPosition({100.0, 100.0});
    EXPECT_EQ(script.cursorPosition(), glm::dvec2(106.0, 99.0));
    EXPECT_EQ(script.cursorResetCount(), 1);
    EXPECT_EQ(script.lastCursorReset(), glm::dvec2(100.0, 100.0));
}

using FrameStepperTest = ScriptedGame;

TEST_F(FrameStepperTest, RunsFramesOnAFixedTickAndInstallsTheScript) {
    InputSource* const before = input;
    {
        FrameStepper frames(script, 2.0);
        EXPECT_EQ(input, &script);
        // 120 frames of 1/60 s take the clock from 2.0 to 4.0, and the game puts the cursor back
        // once in each.
        frames.run(120);
        EXPECT_EQ(frames.frameCount(), 120);
        EXPECT_DOUBLE_EQ(frames.time(), 4.0);
        EXPECT_DOUBLE_EQ(script.time(), 4.0);
        EXPECT_EQ(script.cursorResetCount(), 120);

        frames.stepAt(5.0);
        EXPECT_DOUBLE_EQ(frames.time(), 5.0);
        frames.step();
        EXPECT_DOUBLE_EQ(frames.time(), 5.0 + 1.0 / 60.0);
        // Stops at the first frame at or past 6.0, so it overshoots by less than one tick.
        frames.runUntil(6.0);
        EXPECT_GE(frames.time(), 6.0);
        EXPECT_LT(frames.time(), 6.0 + 1.0 / 60.0);
    }
    EXPECT_EQ(input, before);
}

}  // namespace
