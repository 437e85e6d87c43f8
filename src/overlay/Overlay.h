#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "config/OptionValues.h"
#include "overlay/HudText.h"
#include "overlay/Indicators.h"
#include "overlay/MenuPage.h"
#include "overlay/PauseMenu.h"

struct GLFWwindow;

// What the overlay shows in one frame.
struct OverlayView {
    // Formatted into text only in a frame that shows the display.
    HudState hud;
    bool showHud = false;
    // The kill count's size against its usual one: above 1 for a moment after each kill.
    float killCountScale = 1.0f;
    // Arrows at the screen's edges to the enemies out of view, and warnings of shots, seen
    // through `camera` (projection times view). Shown with or without the display, never
    // under the menus.
    bool showIndicators = false;
    IndicatorScene indicatorScene;
    glm::mat4 camera{1.0f};
    // The scene dimmed under the pause menu, or under the page open in its place.
    bool paused = false;
    MenuPage* page = nullptr;
    // The menus see no mouse button this frame: the click that gave the window back its
    // focus is not a choice.
    bool mouseIgnored = false;
    // What the options screen shows of performance (see PageFrame).
    float sceneScale = 1.0f;
};

// What the player chose in the overlay's pause menu this frame: the action of a row of
// pauseMenu(), and the row. Restart and Quit come only after the player has said yes to the
// question that the first choice of them asks.
struct OverlayCommand {
    MenuAction action = MenuAction::None;
    std::size_t row = 0;
};

// The on-screen display and the menus, drawn with Dear ImGui over the finished scene. There is
// one per process (ImGui keeps one context); it lives from after start-up to before the
// window goes. Draws nothing to standard output, writes no ini or log file, and leaves every
// piece of GL state it touches as it found it, so the next frame's passes run as they would
// without it.
class Overlay {
public:
    // Text is set in the font file when it holds a usable font, otherwise in ImGui's built-in
    // one; a missing or unreadable font is never an error.
    Overlay(GLFWwindow* window, const std::optional<std::string>& fontFile);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    bool usesFontFile() const { return fontFileUsed; }

    // One frame of the overlay, drawn into the bound framebuffer. With neither the display
    // nor the pause menu to show, it runs ImGui's frame without a single GL call.
    OverlayCommand draw(const OverlayView& view);

private:
    OverlayCommand drawPauseMenu();

    // The row (Restart or Quit) chosen once in the pause menu and awaiting a yes.
    std::optional<std::size_t> confirming;
    // Where the pause menu's window began last, for the question it asks to stand in.
    std::optional<float> menuTop;
    // Kept for the atlas, which reads the font from memory it does not own.
    std::vector<unsigned char> fontData;
    bool fontFileUsed = false;
};
