#include "play/Controls.h"

#include <cmath>
#include <optional>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "demo/DemoInput.h"
#include "game/Bullet.h"
#include "game/GameState.h"
#include "platform/CursorReach.h"
#include "support/FreshScene.h"
#include "support/NearlyEqual.h"
#include "support/SceneCensus.h"

namespace {

class Controls : public ScriptedGame {
protected:
    void SetUp() override {
        ScriptedGame::SetUp();
        input = &script;
    }
};

TEST_F(Controls, FirstMouseLookSwingsTheEyeBehindTheStartHeading) {
    EXPECT_EQ(camera->offset, glm::vec3(0.0f, 4.0f, -10.0f));
    handleMouseLook();
    EXPECT_EQ(player->yaw, 135.0f);
    EXPECT_EQ(player->pitch, 0.0f);
    EXPECT_TRUE(nearlyEqual(camera->offset, glm::vec3{-7.07f, 4.0f, 7.07f}, 0.01f));
}

// Shipped, a pixel turns a tenth of a degree; the sensitivity and inversion settings scale
// and flip that.
TEST_F(Controls, CursorTravelTurnsBySensitivityPerPixelAndIsPutBack) {
    const struct {
        glm::dvec2 offset;
        float sensitivity;
        bool invert;
        float yaw;
        float pitch;
    } cases[] = {
        {{10.0, 0.0}, 0.1f, false, 134.0f, 0.0f},   {{-25.0, 0.0}, 0.1f, false, 137.5f, 0.0f},
        {{0.0, 10.0}, 0.1f, false, 135.0f, 1.0f},   {{0.0, -10.0}, 0.1f, false, 135.0f, -1.0f},
        {{10.0, 10.0}, 0.25f, false, 132.5f, 2.5f}, {{10.0, 10.0}, 0.1f, true, 134.0f, -1.0f},
        {{0.0, -10.0}, 0.1f, true, 135.0f, 1.0f},   {{40.0, 40.0}, 0.0f, false, 135.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << " at "
                                        << c.sensitivity << (c.invert ? " inverted" : ""));
        settings.mouseSensitivity = c.sensitivity;
        settings.invertMouseY = c.invert;
        player->yaw = 135.0f;
        player->pitch = 0.0f;
        ScriptedInput moved;
        moved.moveCursor(c.offset, 0.0, 1.0);
        input = &moved;
        handleMouseLook();
        EXPECT_FLOAT_EQ(player->yaw, c.yaw);
        EXPECT_FLOAT_EQ(player->pitch, c.pitch);
        EXPECT_EQ(moved.cursorResetCount(), 1);
        EXPECT_EQ(moved.lastCursorReset(), glm::dvec2(640.0, 360.0));
    }
}

TEST_F(Controls, PitchStopsAtItsLimitsAndTheEyeKeepsItsDistance) {
    const struct {
        double cursorDown;
        float pitch;
        glm::vec3 offset;  // at yaw 0
    } cases[] = {
        {2000.0, 65.0f, {0.0f, 10.7533f, -0.5958f}},
        {-2000.0, -25.0f, {0.0f, -0.6000f, -10.7533f}},
    };
    for (const auto& c : cases) {
        player->yaw = 0.0f;
        player->pitch = 0.0f;
        ScriptedInput moved;
        moved.moveCursor({0.0, c.cursorDown}, 0.0, 1.0);
        input = &moved;
        handleMouseLook();
        EXPECT_EQ(player->pitch, c.pitch);
        EXPECT_TRUE(nearlyEqual(camera->offset, c.offset, 0.01f));
        EXPECT_NEAR(glm::length(camera->offset), glm::length(baseCameraOffset), 1e-4f);
    }
}

// Which tumble a set of held keys starts, told by its axis.
struct KeyCase {
    std::vector<int> keys;
    glm::vec3 axis;
};

TEST_F(Controls, OpposingKeysGiveWayAndOnlyOneTumbleStarts) {
    const glm::vec3 none(0.0f);
    const KeyCase cases[] = {
        {{GLFW_KEY_W}, {1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_S}, {-1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_A}, {0.0f, 0.0f, -1.0f}},
        {{GLFW_KEY_D}, {0.0f, 0.0f, 1.0f}},
        {{GLFW_KEY_S, GLFW_KEY_W}, {-1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_A, GLFW_KEY_D}, {0.0f, 0.0f, -1.0f}},
        // Forward is asked first; the side tumble finds one under way.
        {{GLFW_KEY_W, GLFW_KEY_A}, {1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_S, GLFW_KEY_D}, {-1.0f, 0.0f, 0.0f}},
        {{GLFW_KEY_Q}, none},
    };
    for (const KeyCase& c : cases) {
        ScriptedInput keys;
        for (const int key : c.keys) {
            keys.hold(key, 0.0, 1.0);
        }
        input = &keys;
        resetGame();
        handleKeyboard(0.5f, 0.01f);
        EXPECT_EQ(player->tumbleAxis, c.axis) << "first key " << c.keys.front();
        EXPECT_EQ(gameState.playStarted, c.axis != none) << "first key " << c.keys.front();
        input = nullptr;
    }
}

TEST_F(Controls, SpaceJumpsAndTheLeftButtonFiresAlongsideATumble) {
    script.hold(GLFW_KEY_W, 0.0, 1.0)
        .hold(GLFW_KEY_SPACE, 0.0, 1.0)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, 0.0, 1.0);
    handleKeyboard(0.5f, 0.01f);
    EXPECT_TRUE(player->tumbling);
    EXPECT_TRUE(player->jumping);
    EXPECT_NE(dynamic_cast<Bullet*>(instanceList.back()), nullptr);
}

TEST_F(Controls, AnyControlStartsPlayEvenWhenItsActionCannotAct) {
    player->jumping = true;
    script.hold(GLFW_KEY_SPACE, 0.0, 1.0);
    handleKeyboard(0.5f, 0.01f);
    EXPECT_TRUE(gameState.playStarted);

    resetGameState();
    ScriptedInput button;
    button.holdButton(GLFW_MOUSE_BUTTON_LEFT, 0.0, 1.0);
    input = &button;
    handleKeyboard(0.1f, 0.01f);  // too early to fire
    EXPECT_TRUE(gameState.playStarted);
    EXPECT_EQ(dynamic_cast<Bullet*>(instanceList.back()), nullptr);
}

TEST_F(Controls, KeyboardIsDeadAfterGameOver) {
    gameState.gameOver = true;
    script.hold(GLFW_KEY_W, 0.0, 1.0)
        .hold(GLFW_KEY_SPACE, 0.0, 1.0)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, 0.0, 1.0);
    handleKeyboard(0.5f, 0.01f);
    EXPECT_FALSE(gameState.playStarted);
    EXPECT_FALSE(player->tumbling);
    EXPECT_FALSE(player->jumping);
    EXPECT_EQ(countOf<Bullet>(), 0);
}

// A gamepad seen through the game's input source: the same player actions as the keys.
TEST_F(Controls, GamepadTumblesJumpsAndFiresThroughTheInputSource) {
    const glm::vec3 none(0.0f);
    const struct {
        const char* name;
        int axis;
        float value;
        int button;  // -1 for none
        glm::vec3 tumble;
        bool jumping;
        bool fired;
    } cases[] = {
        {"left stick up", GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f, -1, {1.0f, 0.0f, 0.0f}, false, false},
        {"left stick down", GLFW_GAMEPAD_AXIS_LEFT_Y, 0.8f, -1, {-1.0f, 0.0f, 0.0f}, false, false},
        {"left stick left", GLFW_GAMEPAD_AXIS_LEFT_X, -1.0f, -1, {0.0f, 0.0f, -1.0f}, false, false},
        {"left stick right", GLFW_GAMEPAD_AXIS_LEFT_X, 1.0f, -1, {0.0f, 0.0f, 1.0f}, false, false},
        {"stick in its dead zone", GLFW_GAMEPAD_AXIS_LEFT_Y, -0.3f, -1, none, false, false},
        {"A", GLFW_GAMEPAD_AXIS_LEFT_X, 0.0f, GLFW_GAMEPAD_BUTTON_A, none, true, false},
        {"right trigger", GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 1.0f, -1, none, false, true},
        {"right shoulder", GLFW_GAMEPAD_AXIS_LEFT_X, 0.0f, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, none,
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset puts the cursor back through the input source: never a finished case's.
        input = &script;
        resetGame();
        GamepadState pad;
        pad.axes[static_cast<std::size_t>(c.axis)] = c.value;
        if (c.button >= 0) {
            pad.buttons[static_cast<std::size_t>(c.button)] = true;
        }
        ScriptedInput gamepad;
        gamepad.holdGamepad(pad, 0.0, 1.0);
        input = &gamepad;
        handleKeyboard(0.5f, 0.01f);
        EXPECT_EQ(player->tumbleAxis, c.tumble);
        EXPECT_EQ(player->jumping, c.jumping);
        EXPECT_EQ(countOf<Bullet>(), c.fired ? 1 : 0);
        EXPECT_EQ(gameState.playStarted, c.tumble != none || c.jumping || c.fired);
    }
}

TEST_F(Controls, KeysWinOverTheOpposingStickDirection) {
    GamepadState forward;
    forward.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f;
    script.hold(GLFW_KEY_S, 0.0, 1.0).holdGamepad(forward, 0.0, 1.0);
    handleKeyboard(0.5f, 0.01f);
    EXPECT_EQ(player->tumbleAxis, glm::vec3(-1.0f, 0.0f, 0.0f));
}

TEST_F(Controls, RightStickTurnsByItsRateAndAFirstLongFrameTurnsLittle) {
    const struct {
        glm::vec2 stick;
        float dt;
        float yaw;
        float pitch;
    } cases[] = {
        {{1.0f, 0.0f}, 0.1f, 135.0f - kStickTurnRate * 0.1f, 0.0f},
        {{-1.0f, 0.0f}, 0.05f, 135.0f + kStickTurnRate * 0.05f, 0.0f},
        {{0.0f, 1.0f}, 0.1f, 135.0f, 15.0f},
        {{0.0f, 0.1f}, 0.1f, 135.0f, 0.0f},  // dead zone
        // The first frame spans the whole start-up: it turns as much as a tenth of a second.
        {{1.0f, 0.0f}, 12.0f, 135.0f - kStickTurnRate * 0.1f, 0.0f},
    };
    for (const auto& c : cases) {
        player->yaw = 135.0f;
        player->pitch = 0.0f;
        GamepadState pad;
        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = c.stick.x;
        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = c.stick.y;
        ScriptedInput gamepad;
        gamepad.holdGamepad(pad, 0.0, 1.0);
        input = &gamepad;
        handleStickLook(c.dt);
        EXPECT_FLOAT_EQ(player->yaw, c.yaw) << c.stick.x << ", " << c.stick.y << " for " << c.dt;
        EXPECT_FLOAT_EQ(player->pitch, c.pitch) << c.stick.x << ", " << c.stick.y;
    }
}

// Only the player at the machine quits: in a replay, a recorded Back ended the windowed
// replay early while the headless one played on to the win.
TEST_F(Controls, EscapeOrBackQuitsButNeverARecordedBack) {
    GamepadState back;
    back.buttons[GLFW_GAMEPAD_BUTTON_BACK] = true;
    FrameControls recordedBack;
    recordedBack.gamepad = DemoGamepad{{0, 0, 0, 0, -1, -1}, 1u << GLFW_GAMEPAD_BUTTON_BACK};
    ScriptedInput idle;
    ScriptedInput escape;
    escape.hold(GLFW_KEY_ESCAPE, 0.0, 1.0);
    ScriptedInput pad;
    pad.holdGamepad(back, 0.0, 1.0);
    const struct {
        const char* what;
        InputSource* live;
        // Played through a replay of this frame, or read directly.
        std::optional<FrameControls> replayed;
        bool quits;
    } cases[] = {
        {"nothing", &idle, std::nullopt, false},
        {"Back", &pad, std::nullopt, true},
        {"Escape", &escape, std::nullopt, true},
        {"a recorded Back", &idle, recordedBack, false},
        {"a recorded Back without a window", nullptr, recordedBack, false},
        {"Escape during a replay", &escape, FrameControls{}, true},
        {"Back during a replay", &pad, FrameControls{}, true},
    };
    for (const auto& c : cases) {
        DemoInput replay(c.live);
        if (c.replayed) {
            replay.play(*c.replayed);
            input = &replay;
        } else {
            input = c.live;
        }
        EXPECT_EQ(quitRequested(), c.quits) << c.what;
    }
}

// The pointer is the other window's while ours lacks the focus; the heading must not jump
// when the focus comes back with the pointer far from our centre.
TEST_F(Controls, WithoutFocusThePointerIsNeitherReadNorMoved) {
    script.moveCursor({300.0, 120.0}, 0.0, 3.0).loseFocus(1.0, 2.0);
    const struct {
        double time;
        float yaw;
        std::int64_t resets;
    } frames[] = {
        {0.5, 135.0f - 30.0f, 1},  // focused: the offset turns and the cursor goes back
        {1.5, 135.0f - 30.0f, 1},  // unfocused: nothing read, nothing moved
        {1.7, 135.0f - 30.0f, 1},
        {2.0, 135.0f - 30.0f, 2},  // focus back: only the centre is re-taken
        {2.5, 135.0f - 60.0f, 3},  // then mouse look goes on from there
    };
    for (const auto& frame : frames) {
        script.setTime(frame.time);
        handleMouseLook();
        EXPECT_FLOAT_EQ(player->yaw, frame.yaw) << "at " << frame.time;
        EXPECT_EQ(script.cursorResetCount(), frame.resets) << "at " << frame.time;
    }
    // A resize moves the centre: the cursor still sits at the old one, which is no turn.
    settings.halfScreenWidth = 400.0f;
    settings.halfScreenHeight = 300.0f;
    script.setTime(3.5);
    handleMouseLook();
    EXPECT_FLOAT_EQ(player->yaw, 135.0f - 60.0f);
    EXPECT_EQ(script.lastCursorReset(), glm::dvec2(400.0, 300.0));
    // Back at the shipped 1280 x 720.
    settings.halfScreenWidth = 640.0f;
    settings.halfScreenHeight = 360.0f;
    handleMouseLook();
    EXPECT_FLOAT_EQ(player->yaw, 135.0f - 60.0f);
}

// The window system holds the cursor's travel around the window's centre as it is when the
// cursor is read. A resize landing between mouse look's reading of the centre and of the
// cursor would otherwise turn the view by the distance from the old centre to the held
// position, for good (a loaded machine makes that window wide enough to hit).
TEST_F(Controls, AResizeBetweenReadingTheCentreAndTheCursorTurnsNothing) {
    class ResizedWhileRead : public ScriptedInput {
    public:
        glm::dvec2 cursorPosition() override {
            if (resizeOnRead) {
                resizeOnRead = false;
                settings.halfScreenWidth = 160.0f;
                settings.halfScreenHeight = 120.0f;
            }
            return withinWindowReach(ScriptedInput::cursorPosition(), cursorCentre());
        }
        bool resizeOnRead = false;
    } resized;
    input = &resized;
    handleMouseLook();
    const float yaw = player->yaw;
    const float pitch = player->pitch;

    resized.resizeOnRead = true;
    for (int frame = 0; frame < 3; ++frame) {
        handleMouseLook();
        EXPECT_FLOAT_EQ(player->yaw, yaw) << "frame " << frame;
        EXPECT_FLOAT_EQ(player->pitch, pitch) << "frame " << frame;
    }
    EXPECT_EQ(resized.lastCursorReset(), glm::dvec2(160.0, 120.0)) << "the new centre is taken";
}

}  // namespace
