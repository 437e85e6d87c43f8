#pragma once

#include <string_view>

#include "config/OptionValues.h"

// What the options screen shows beside the values it edits.
struct OptionsContext {
    // Values changed that only a new game takes up.
    bool awaitsRestart = false;
    std::string_view saveMessage;
    bool saveFailed = false;
    // The font scale of the screen's window.
    float fontScale = 1.0f;
    // Performance as it is now: the share of the window per side the scene is drawn at, and
    // the frames drawn per second.
    float sceneScale = 1.0f;
    double framesPerSecond = 0.0;
    // The render scale chosen asks for a window with or without samples other than the one
    // the game started with, which only the next start opens.
    bool awaitsNewWindow = false;
};

enum class OptionsChoice { None, Back, Save };

// The options screen as one ImGui window in the middle of the screen; call between ImGui's
// NewFrame and Render. Edits `values` in place as the player moves the controls.
OptionsChoice drawOptionsScreen(OptionValues& values, const OptionsContext& context);

// The presets as a row of radio buttons, the one the values match marked; choosing one sets
// its game settings in `values`. The options screen and the New game page show it.
void drawPresetChoice(OptionValues& values);
