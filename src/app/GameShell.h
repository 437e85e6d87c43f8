#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/RendererOffer.h"
#include "config/OptionValues.h"
#include "config/Options.h"
#include "game/Arena.h"
#include "overlay/Overlay.h"
#include "overlay/PageHost.h"
#include "records/RecordKeeper.h"

class ArenaCatalogue;
class GameAudio;
struct GLFWwindow;
struct GpuAssets;
class InputSource;

// What the player has around the game itself: the on-screen display, pause (P, or the window
// losing the focus), restart (R after the game ended, or from the menu), the options screen
// with its save, and what these do to the sound (pause holds it, restart stops it, M mutes). The
// main loop asks it each frame whether the game advances, and lets it draw after the scene. With
// the display off and the game never paused, the frames, the console and the game's times are
// exactly those of the game without it. Each game the player plays to its end goes into the
// records; the pause menu shows them.
class GameShell : private PageHost {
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
    // Games decided under the shell go into `records` when `keepRecords` is set; the records
    // page shows them either way. The New game page offers the arenas of `arenas`.
    // `windowOpenedScaled`: the window was opened for a scene drawn off-screen (initWindow).
    GameShell(GLFWwindow* window, InputSource& live, GpuAssets& gpu, GameAudio& audio,
              std::string configPath, std::string savePath, RecordKeeper& records, bool keepRecords,
              const ArenaCatalogue& arenas, bool windowOpenedScaled = false);
    ~GameShell() override;

    // Reads P, R, M and the focus, then the clock.
    Frame beginFrame(double wallTime);
    // After the frame update, with the frame's game time.
    void endUpdate(double time);
    // Draws over the finished scene. What the player chose in the menus changes nothing
    // yet: it waits for applyChoices.
    // `sceneScale` is the share of the window the scene was drawn at, for the options screen.
    void drawOverlay(float sceneScale = 1.0f);
    // After drawing: takes up the options being chosen, then carries out the menu's choice
    // (resume, restart, save). Returns true when the player chose to quit.
    bool applyChoices(double wallTime);
    // The one place after start-up that writes the settings: takes up the values of `next`
    // that the game takes up at `moment`, acts on what changed and says what that was.
    SettingsChange applySettings(const Settings& next,
                                 SettingsMoment moment = SettingsMoment::BetweenFrames);
    // Before the first control, a line offers dynamic resolution: Y takes it (at once, and
    // saved as the options screen saves), N declines; either answer goes into `answerFile`,
    // so the offer is made once.
    void offerDynamicResolution(std::filesystem::path answerFile);
    // Where the game stands as the display shows it at game time `time`.
    HudState hudState(double time) const;
    // What the New game page's Start does: a new game on the arena of that place in the
    // catalogue, in the mode chosen (the one played when none is), with the options chosen.
    void startNewGame(double wallTime, int arenaIndex, std::optional<GameMode> mode = {});

private:
    // What the pages of the pause menu use.
    OptionValues& options() override { return chosenOptions; }
    StatusLine& status() override { return statusLine; }
    void applyOptions() override;
    void saveOptions() override;
    bool optionsAwaitNewWindow() const override;
    RecordKeeper& records() override { return keeper; }
    const ArenaCatalogue& arenas() const override { return catalogue; }
    const Arena& arena() const override;
    void chooseNextGame(int arenaIndex, GameMode mode) override;

    // An arena whose level cannot be loaded leaves the game where it was, with the reason on
    // the status line.
    void moveToArena(int arenaIndex);
    void applyVolumes();
    void pause(double wallTime);
    void resume(double wallTime);
    void restart(double wallTime);
    // From the pause menu, or with its key during play, which pauses the game first.
    void openPage(double wallTime, std::size_t row);
    void readPageKeys(double wallTime);
    void keepRecord();
    OverlayView overlayView(double time, float sceneScale);

    bool rebuildShadowMap(int previousSize);

    GLFWwindow* window;
    InputSource& live;
    GpuAssets& gpu;
    GameAudio& audio;
    std::string configPath;
    std::string savePath;
    RecordKeeper& keeper;
    bool keepRecords;
    GameSession session;
    Overlay overlay;
    // The settings as the options screen has them: what the player chose, including values
    // that wait for the next game.
    OptionValues chosenOptions;
    StatusLine statusLine;
    bool menusTakeMouse = true;
    // What the player chose in the pause menu of the frame drawn last.
    OverlayCommand chosen;
    // M held down in the previous frame: one press mutes or unmutes once.
    bool muteHeld = false;
    double lastGameTime = 0.0;
    // Whether the window was opened for a scene drawn off-screen, without samples of its own.
    bool startedScaled;
    // The game time of the last kill and the count then, for the kill count's pop.
    std::optional<double> lastKillTime;
    int killsSeen = 0;
    // This game as the records took it, once it was decided, and its setup's record before it.
    std::optional<GameOutcome> recorded;
    GameRecord recordBefore;
    DynamicResolutionOffer offer;
    const ArenaCatalogue& catalogue;
    // The pages of the pause menu, one for each of its rows that opens one (null for the
    // others), and the one open in its place.
    std::vector<std::unique_ptr<MenuPage>> pages;
    MenuPage* openedPage = nullptr;
    // Each row's key held down in the previous frame: one press opens its page once.
    std::vector<bool> keysHeld;
};
