#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "overlay/HudText.h"
#include "overlay/OptionValues.h"

struct GLFWwindow;

// What the overlay shows in one frame.
struct OverlayView {
    // Formatted into text only in a frame that shows the display.
    HudState hud;
    bool showHud = false;
    // The scene dimmed under the pause menu, or under the options screen when that is open.
    bool paused = false;
    bool optionsOpen = false;
    // The menus see no mouse button this frame: the click that gave the window back its
    // focus is not a choice.
    bool mouseIgnored = false;
    // Edited in place by the options screen; the game applies what changed.
    OptionValues* options = nullptr;
    // Options changed that only a new game takes up.
    bool optionsAwaitRestart = false;
    // What the last save said: empty, a confirmation or why the file could not be written.
    // The game keeps the text; the view only points at it for the frame.
    std::string_view saveMessage;
    bool saveFailed = false;
};

// What the player chose in the overlay's menus this frame. Restart and Quit come only after
// the player has said yes to the question that the first choice of them asks.
enum class OverlayCommand { None, Resume, Restart, OpenOptions, CloseOptions, SaveOptions, Quit };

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

    // Restart or Quit, chosen once in the pause menu and awaiting a yes.
    OverlayCommand confirming = OverlayCommand::None;
    // Kept for the atlas, which reads the font from memory it does not own.
    std::vector<unsigned char> fontData;
    bool fontFileUsed = false;
};
