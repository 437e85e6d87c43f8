#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "config/OptionValues.h"
#include "overlay/HudText.h"
#include "overlay/Indicators.h"
#include "overlay/NewGamePage.h"
#include "overlay/RecordsTable.h"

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
    // What the options screen shows of performance (see OptionsContext).
    float sceneScale = 1.0f;
    bool optionsAwaitNewWindow = false;

    // The records page instead of the pause menu, with its rows and why the records are not
    // being saved (empty while they are).
    bool recordsOpen = false;
    std::vector<RecordsRow> records;
    std::string_view recordsNote;

    // The New game page instead of the pause menu, with the arenas it offers and what the
    // player has chosen there, which the page edits in place.
    bool newGameOpen = false;
    std::vector<NewGameArena> newGameArenas;
    NewGameChoice* newGameChoice = nullptr;
};

// What the player chose in the overlay's menus this frame. Restart and Quit come only after
// the player has said yes to the question that the first choice of them asks.
enum class OverlayCommand {
    None,
    Resume,
    Restart,
    OpenOptions,
    CloseOptions,
    SaveOptions,
    OpenRecords,
    CloseRecords,
    OpenNewGame,
    CloseNewGame,
    // A new game on the arena and setup chosen on the New game page.
    StartNewGame,
    Quit,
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

    // Restart or Quit, chosen once in the pause menu and awaiting a yes.
    OverlayCommand confirming = OverlayCommand::None;
    // Where the pause menu's window began last, for the question it asks to stand in.
    std::optional<float> menuTop;
    // Kept for the atlas, which reads the font from memory it does not own.
    std::vector<unsigned char> fontData;
    bool fontFileUsed = false;
};
