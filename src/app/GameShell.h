#pragma once

#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "overlay/OptionValues.h"
#include "overlay/Overlay.h"

struct GLFWwindow;
struct GpuAssets;
class InputSource;

// What the player has around the game itself: the on-screen display, pause (P, or the window
// losing the focus), restart (R after the game ended, or from the menu), and the options
// screen with its save. The main loop asks it each frame whether the game advances, and lets
// it draw after the scene. With the display off and the game never paused, the frames, the
// console and the game's times are exactly those of the game without it.
class GameShell {
public:
    struct Frame {
        double time;
        double dt;
        // False while paused: the frame update is skipped and the scene stands still.
        bool advances;
    };

    // `live` is the window's own controls, which the menus' mouse is read from whatever plays
    // the game; `gpu` holds the shadow map that a new size rebuilds; `configPath` is the file
    // the settings were read from, `savePath` the one the options screen saves to (the same
    // when empty). A save to a file not made yet starts from the one read.
    GameShell(GLFWwindow* window, InputSource& live, GpuAssets& gpu, std::string configPath,
              std::string savePath = {});

    // Reads P, R and the focus, then the clock.
    Frame beginFrame(double wallTime);
    // After the frame update, with the frame's game time.
    void endUpdate(double time);
    // Draws over the finished scene. What the player chose in the menus changes nothing
    // yet: it waits for applyChoices.
    void drawOverlay();
    // After drawing: takes up the options being chosen, then carries out the menu's choice
    // (resume, restart, save). Returns true when the player chose to quit.
    bool applyChoices(double wallTime);
    // The one place after start-up that writes the settings: takes up the values of `next`
    // that the game takes up at `moment`, acts on what changed and says what that was.
    SettingsChange applySettings(const Settings& next,
                                 SettingsMoment moment = SettingsMoment::BetweenFrames);

private:
    void pause(double wallTime);
    void resume(double wallTime);
    void restart(double wallTime);
    void saveOptions();
    OverlayView overlayView(double time);

    bool rebuildShadowMap(int previousSize);

    GLFWwindow* window;
    InputSource& live;
    GpuAssets& gpu;
    std::string configPath;
    std::string savePath;
    GameSession session;
    Overlay overlay;
    // The settings as the options screen has them: what the player chose, including values
    // that wait for the next game.
    OptionValues options;
    bool optionsOpen = false;
    bool menusTakeMouse = true;
    // What the player chose in the menus of the frame drawn last.
    OverlayCommand chosen = OverlayCommand::None;
    std::string saveMessage;
    bool saveFailed = false;
    double lastGameTime = 0.0;
};
