#pragma once

#include <string_view>

#include "config/OptionValues.h"
#include "overlay/MenuPage.h"

class PageHost;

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

// The options screen as a page of the pause menu. While it is open, the options chosen are
// taken up after each frame as far as the game takes them up between frames; Save writes them
// to the player's file.
class OptionsPage : public MenuPage {
public:
    explicit OptionsPage(PageHost& host) : host(host) {}

    // A page opened afresh has nothing to say of a save from before.
    void open() override;
    void draw(const PageFrame& frame) override;
    PageOutcome apply() override;

private:
    PageHost& host;
    OptionsChoice chosen = OptionsChoice::None;
};
