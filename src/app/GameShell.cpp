#include "app/GameShell.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "app/ArenaSwitch.h"
#include "app/Startup.h"
#include "audio/GameAudio.h"
#include "config/Options.h"
#include "config/Presets.h"
#include "config/Settings.h"
#include "files/ConfigFile.h"
#include "game/ArenaCatalogue.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "game/Score.h"
#include "game/Waves.h"
#include "overlay/Indicators.h"
#include "overlay/OverlayFont.h"
#include "overlay/PauseMenu.h"
#include "platform/InputSource.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "render/CameraMatrix.h"
#include "render/GpuAssets.h"
#include "render/ShadowMap.h"

namespace {

// Where the pointer appears when P pauses, as a fraction of the window height.
constexpr double kPointerHeight = 0.85;

// The window keeps the configured size in both modes: fullscreen takes the primary monitor
// at that size, as at start-up.
void applyFullscreen(GLFWwindow* window) {
    GLFWmonitor* const monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    glfwSetWindowMonitor(window, monitor, 0, 0, wholePixels(settings.screenWidth),
                         wholePixels(settings.screenHeight), GLFW_DONT_CARE);
}

}  // namespace

GameShell::GameShell(GLFWwindow* window, InputSource& live, GpuAssets& gpu, GameAudio& audio,
                     std::string configPath, std::string savePath, RecordKeeper& records,
                     bool keepRecords, const ArenaCatalogue& arenas, bool windowOpenedScaled)
    : window(window),
      live(live),
      gpu(gpu),
      audio(audio),
      configPath(std::move(configPath)),
      savePath(savePath.empty() ? this->configPath : std::move(savePath)),
      keeper(records),
      keepRecords(keepRecords),
      overlay(window, findOverlayFont()),
      chosenOptions(optionValues(settings)),
      startedScaled(windowOpenedScaled),
      catalogue(arenas) {
    for (const MenuRow& row : pauseMenu()) {
        pages.push_back(row.makePage != nullptr ? row.makePage(*this) : nullptr);
    }
    keysHeld.resize(pages.size());
    applyVolumes();
}

GameShell::~GameShell() = default;

GameShell::Frame GameShell::beginFrame(double wallTime) {
    const bool focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
    const bool wasPaused = session.isPaused();
    session.focusChanged(focused, wallTime);
    if (session.isPaused() && !wasPaused) {
        pause(wallTime);
    }
    menusTakeMouse = session.menusTakeMouse(live.isMouseButtonDown(GLFW_MOUSE_BUTTON_LEFT));
    if (session.pausePressed(input->isKeyDown(GLFW_KEY_P) ||
                             gamepadControls(input->liveGamepad()).pause)) {
        if (session.isPaused()) {
            resume(wallTime);
        } else {
            pause(wallTime);
            // The pointer appears where mouse look keeps it, the window centre, which is on
            // the menu; below it a stray click chooses nothing. Only a window with the focus
            // moves the pointer.
            glfwSetCursorPos(window, static_cast<double>(settings.halfScreenWidth),
                             static_cast<double>(settings.screenHeight) * kPointerHeight);
        }
    }
    if (!gameState.playStarted && !session.isPaused()) {
        // Y takes the offer at once, and saves it as the options screen saves.
        const std::optional<bool> accepted =
            offer.answer(input->isKeyDown(GLFW_KEY_Y), input->isKeyDown(GLFW_KEY_N));
        if (accepted.value_or(false)) {
            chosenOptions.dynamicResolution = true;
            applySettings(chosenOptions);
            saveOptions();
        }
    }
    const bool muteDown = input->isKeyDown(GLFW_KEY_M);
    if (muteDown && !muteHeld) {
        audio.toggleMute();
    }
    muteHeld = muteDown;
    readPageKeys(wallTime);
    const bool ended = gameState.won || gameState.gameOver;
    if (session.restartPressed(input->isKeyDown(GLFW_KEY_R)) && ended && !session.isPaused()) {
        restart(wallTime);
    }
    const GameSession::FrameTime frame = session.beginFrame(wallTime);
    lastGameTime = frame.time;
    return {frame.time, frame.dt, !session.isPaused()};
}

void GameShell::endUpdate(double time) {
    session.noteGameState(gameState.playStarted, gameState.decided,
                          gameState.decided ? gameState.decidedAt : time);
    if (gameState.decided) {
        session.noteDecided(gameState.decidedWon, gameState.decidedKills, gameState.decidedAt);
    }
    // The count pops only while it moves on the display, not for kills after the decision.
    const std::optional<GameSession::DecidedFigures>& decided = session.decidedFigures();
    const int killsShown = decided ? decided->kills : gameState.killCount;
    if (killsShown > killsSeen) {
        lastKillTime = time;
    }
    killsSeen = killsShown;
    keepRecord();
}

// Once a game, in the frame that decides it, with the figures the display holds from then on.
// A game decided before any control (a kill target of 0) was not played.
void GameShell::keepRecord() {
    const std::optional<GameSession::DecidedFigures>& decided = session.decidedFigures();
    if (!keepRecords || recorded || !gameState.playStarted || !decided) {
        return;
    }
    recorded = GameOutcome{decided->won, decided->playSeconds, decided->kills};
    recorded->mode = gameRules().mode;
    if (gameMode(recorded->mode).scores) {
        recorded->score = gameState.waves.score;
        recorded->wave = gameState.waves.wave;
    }
    recorded->day = gameDay();
    recordBefore = keeper.recordGame(gameSetupOf(settings), *recorded);
}

void GameShell::offerDynamicResolution(std::filesystem::path answerFile) {
    offer.make(std::move(answerFile));
}

void GameShell::readPageKeys(double wallTime) {
    const std::span<const MenuRow> rows = pauseMenu();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].key == 0) {
            continue;
        }
        const bool down = input->isKeyDown(rows[row].key);
        if (down && !keysHeld[row] && !session.isPaused()) {
            openPage(wallTime, row);
        }
        keysHeld[row] = down;
    }
}

void GameShell::drawOverlay(float sceneScale) {
    chosen = overlay.draw(overlayView(lastGameTime, sceneScale));
}

bool GameShell::applyChoices(double wallTime) {
    if (openedPage != nullptr) {
        const PageOutcome outcome = openedPage->apply();
        if (outcome != PageOutcome::None) {
            audio.click();
        }
        if (outcome == PageOutcome::Back) {
            openedPage = nullptr;
        } else if (outcome == PageOutcome::NewGame) {
            restart(wallTime);
        }
        return false;
    }
    const OverlayCommand command = std::exchange(chosen, {});
    if (command.action != MenuAction::None) {
        audio.click();
    }
    switch (command.action) {
        case MenuAction::Resume:
            resume(wallTime);
            break;
        case MenuAction::Restart:
            restart(wallTime);
            break;
        case MenuAction::OpenPage:
            openPage(wallTime, command.row);
            break;
        case MenuAction::Quit:
            return true;
        case MenuAction::None:
            break;
    }
    return false;
}

SettingsChange GameShell::applySettings(const Settings& next, SettingsMoment moment) {
    const int previousShadowMapSize = settings.shadowMapSize;
    SettingsChange change = takeUpSettings(next, settings, moment);
    // What acts on the window or the GPU when its setting changes. A setting that needs more
    // than its new value in `settings` (a volume handed to the mixer, buffers at a new
    // scale) acts here, and says so in the change when others need to know.
    if (change.needs(Reaction::SwapInterval)) {
        glfwSwapInterval(settings.vsync ? 1 : 0);
    }
    if (change.needs(Reaction::Fullscreen)) {
        applyFullscreen(window);
    }
    if (change.needs(Reaction::RebuildShadowMap)) {
        change.shadowMapRebuilt = rebuildShadowMap(previousShadowMapSize);
    }
    if (change.needs(Reaction::Volumes)) {
        applyVolumes();
    }
    return change;
}

void GameShell::applyVolumes() {
    audio.setVolumes(settings.masterVolume, settings.effectsVolume, settings.musicVolume);
}

void GameShell::pause(double wallTime) {
    session.pause(wallTime);
    audio.pause();
    // The menus need a pointer; mouse look is off while the game stands still.
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
}

void GameShell::resume(double wallTime) {
    session.resume(wallTime);
    audio.resume();
    openedPage = nullptr;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    // Mouse look turns by the cursor's distance from the window's centre as the window is
    // now, which a resize moves away from the configured size's; the menu's pointer travel
    // must not turn the player.
    input->setCursorPosition(input->cursorCentre());
}

void GameShell::restart(double wallTime) {
    applySettings(chosenOptions, SettingsMoment::NewGame);
    resetGame();
    audio.stop();
    session.restart(wallTime);
    lastKillTime.reset();
    killsSeen = 0;
    recorded.reset();
    openedPage = nullptr;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
}

void GameShell::openPage(double wallTime, std::size_t row) {
    if (!session.isPaused()) {
        pause(wallTime);
        glfwSetCursorPos(window, static_cast<double>(settings.halfScreenWidth),
                         static_cast<double>(settings.screenHeight) * kPointerHeight);
    }
    openedPage = pages[row].get();
    if (openedPage != nullptr) {
        openedPage->open();
    }
}

void GameShell::applyOptions() {
    limitOptions(chosenOptions);
    applySettings(chosenOptions);
}

bool GameShell::optionsAwaitNewWindow() const {
    return drawsScaled(resolutionOptionsOf(chosenOptions)) != startedScaled;
}

const Arena& GameShell::arena() const {
    return ::arena;
}

void GameShell::chooseNextGame(int arenaIndex, GameMode mode) {
    moveToArena(arenaIndex);
    // Like the arena, the mode is not on the options screen: the page's choice is taken up
    // here, for the game about to begin.
    settings.mode = gameMode(mode).word;
    chosenOptions.mode = settings.mode;
}

void GameShell::moveToArena(int arenaIndex) {
    const std::vector<Arena>& all = catalogue.arenas();
    if (arenaIndex >= 0 && arenaIndex < static_cast<int>(all.size())) {
        if (std::optional<std::string> problem =
                switchArena(all[static_cast<std::size_t>(arenaIndex)], gpu, chosenOptions)) {
            statusLine = {std::move(*problem), true};
        }
    }
}

void GameShell::startNewGame(double wallTime, int arenaIndex, std::optional<GameMode> mode) {
    if (mode) {
        chooseNextGame(arenaIndex, *mode);
    } else {
        moveToArena(arenaIndex);
    }
    restart(wallTime);
}

// Compares with what the file gives now, so a line is only rewritten when its value is
// really to change. Until the player's own file exists, that is the file read (the installed
// default), which the new file starts from.
void GameShell::saveOptions() {
    std::error_code ignored;
    const bool ownFileExists = std::filesystem::exists(savePath, ignored);
    ConfigMap inFile;
    readConfigFile(ownFileExists ? savePath : configPath, inFile);
    if (!ownFileExists && savePath != configPath) {
        // The user's configuration folder may not be there yet.
        std::filesystem::create_directories(std::filesystem::path(savePath).parent_path(), ignored);
    }
    const std::optional<std::string> error = writeConfigValues(
        savePath, changedConfigValues(chosenOptions, optionValues(computeSettings(inFile))),
        configPath);
    statusLine = {error.value_or("Saved to " + savePath + "."), error.has_value()};
}

// A size the driver refuses is not fatal here, as it is at start-up: the game keeps the map
// it has and the screen says why.
bool GameShell::rebuildShadowMap(int previousSize) {
    try {
        gpu.shadowMap = createShadowMap(settings.shadowMapSize);
        return true;
    } catch (const ShadowMapError& error) {
        settings.shadowMapSize = previousSize;
        chosenOptions.shadowMapSize = previousSize;
        statusLine = {shadowMapRefusal(error), true};
        return false;
    }
}

namespace {

void fillWaves(HudState& hud, double time) {
    const WaveProgress& progress = gameState.waves;
    hud.mode = gameRules().mode;
    hud.wave = progress.wave;
    hud.waveCalm = waveBannerShown();
    hud.score = progress.score;
    hud.multiplier = shownMultiplier(progress, time);
}

}  // namespace

HudState GameShell::hudState(double time) const {
    HudState hud;
    hud.playStarted = gameState.playStarted;
    hud.killCount = gameState.killCount;
    hud.killsToWin = settings.killsToWin;
    hud.playSeconds = session.playSeconds(time);
    // Shots still in flight may complete the kill target after a game over: the game stays
    // lost, as the records took it.
    if (const std::optional<GameSession::DecidedFigures>& decided = session.decidedFigures()) {
        hud.won = decided->won;
        hud.gameOver = !decided->won;
        hud.killCount = decided->kills;
        hud.playSeconds = decided->playSeconds;
    }
    hud.showFps = settings.showFps;
    hud.framesPerSecond = session.framesPerSecond();
    hud.lives = settings.lives;
    hud.livesLeft = livesLeft(gameRules());
    hud.offerDynamicResolution = offer.standing();
    if (recorded) {
        noteGameRecord(hud, recordBefore, *recorded);
    }
    fillWaves(hud, time);
    return hud;
}

OverlayView GameShell::overlayView(double time, float sceneScale) {
    OverlayView view;
    view.hud = hudState(time);
    view.showHud = settings.showHud;
    if (settings.hitFeedback && lastKillTime) {
        view.killCountScale = killCountScale(time - *lastKillTime);
    }
    // Once the game is decided there is nothing left to warn of.
    view.showIndicators = settings.showIndicators && !gameState.gameOver && !gameState.won;
    if (view.showIndicators) {
        view.indicatorScene = currentIndicatorScene();
        view.camera = cameraMatrix();
    }
    view.paused = session.isPaused();
    view.mouseIgnored = !menusTakeMouse;
    view.page = openedPage;
    view.sceneScale = sceneScale;
    view.hud.arenaTitle = ::arena.title;
    if (!gameState.playStarted) {
        const Records& played = keeper.records();
        view.hud.arenaBestSeconds =
            recordOn(played, settings, ::arena.name, GameMode::Classic).bestSeconds;
        const GameMode mode = gameRules().mode;
        view.hud.arenaBestScore =
            recordOn(played, settings, ::arena.name, playsWaves(mode) ? mode : GameMode::Waves)
                .bestScore;
    }
    return view;
}
