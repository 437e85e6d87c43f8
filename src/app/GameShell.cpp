#include "app/GameShell.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/Options.h"
#include "assets/DataError.h"
#include "audio/GameAudio.h"
#include "config/ConfigFile.h"
#include "config/Presets.h"
#include "config/Settings.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "game/Score.h"
#include "game/Waves.h"
#include "overlay/Indicators.h"
#include "overlay/OverlayFont.h"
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
                     bool keepRecords)
    : window(window),
      live(live),
      gpu(gpu),
      audio(audio),
      configPath(std::move(configPath)),
      savePath(savePath.empty() ? this->configPath : std::move(savePath)),
      records(records),
      keepRecords(keepRecords),
      overlay(window, findOverlayFont()),
      options(optionValues(settings)),
      startedScaled(drawsScaled(resolutionOptionsOf(settings))) {
    applyVolumes();
}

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
    const bool muteDown = input->isKeyDown(GLFW_KEY_M);
    if (muteDown && !muteHeld) {
        audio.toggleMute();
    }
    muteHeld = muteDown;
    const bool ended = gameState.won || gameState.gameOver;
    if (session.restartPressed(input->isKeyDown(GLFW_KEY_R)) && ended && !session.isPaused()) {
        restart(wallTime);
    }
    const GameSession::FrameTime frame = session.beginFrame(wallTime);
    lastGameTime = frame.time;
    return {frame.time, frame.dt, !session.isPaused()};
}

void GameShell::endUpdate(double time) {
    session.noteGameState(gameState.playStarted, gameState.won || gameState.gameOver, time);
    // The win rule is the frame's last step: this is the frame of the win.
    if (gameState.won) {
        session.noteWin(gameState.killCount, time);
    }
    if (gameState.killCount > killsSeen) {
        lastKillTime = time;
    }
    killsSeen = gameState.killCount;
    keepRecord(time);
}

// Once a game, in the frame that decides it, as the first of the win and the game over. A
// game decided before any control (a kill target of 0) was not played.
void GameShell::keepRecord(double time) {
    if (!keepRecords || recorded || !gameState.playStarted ||
        !(gameState.won || gameState.gameOver)) {
        return;
    }
    recorded = GameOutcome{gameState.won, session.playSeconds(time), gameState.killCount};
    if (settings.mode == GameMode::Waves) {
        recorded->waves = true;
        recorded->score = gameState.waves.score;
        recorded->wave = gameState.waves.wave;
    }
    recordBefore = records.recordGame(gameSetupOf(settings), *recorded);
}

void GameShell::drawOverlay(float sceneScale) {
    chosen = overlay.draw(overlayView(lastGameTime, sceneScale));
}

bool GameShell::applyChoices(double wallTime) {
    if (optionsOpen) {
        limitOptions(options);
        applySettings(options);
    }
    const OverlayCommand command = std::exchange(chosen, OverlayCommand::None);
    if (command != OverlayCommand::None) {
        audio.click();
    }
    switch (command) {
        case OverlayCommand::Resume:
            resume(wallTime);
            break;
        case OverlayCommand::Restart:
            restart(wallTime);
            break;
        case OverlayCommand::OpenOptions:
            optionsOpen = true;
            saveMessage.clear();
            break;
        case OverlayCommand::CloseOptions:
            optionsOpen = false;
            break;
        case OverlayCommand::OpenRecords:
            recordsOpen = true;
            break;
        case OverlayCommand::CloseRecords:
            recordsOpen = false;
            break;
        case OverlayCommand::SaveOptions:
            saveOptions();
            break;
        case OverlayCommand::Quit:
            return true;
        case OverlayCommand::None:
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
    if (change.has("vsync")) {
        glfwSwapInterval(settings.vsync ? 1 : 0);
    }
    if (change.has("fullscreen")) {
        applyFullscreen(window);
    }
    if (change.has("shadowMapSize")) {
        change.shadowMapRebuilt = rebuildShadowMap(previousShadowMapSize);
    }
    if (change.has("masterVolume") || change.has("effectsVolume") || change.has("musicVolume")) {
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
    optionsOpen = false;
    recordsOpen = false;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    // Mouse look turns by the cursor's distance from the window's centre as the window is
    // now, which a resize moves away from the configured size's; the menu's pointer travel
    // must not turn the player.
    input->setCursorPosition(input->cursorCentre());
}

void GameShell::restart(double wallTime) {
    applySettings(options, SettingsMoment::NewGame);
    resetGame();
    audio.stop();
    session.restart(wallTime);
    lastKillTime.reset();
    killsSeen = 0;
    recorded.reset();
    optionsOpen = false;
    recordsOpen = false;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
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
        savePath, changedConfigValues(options, optionValues(computeSettings(inFile))), configPath);
    saveFailed = error.has_value();
    saveMessage = error.value_or("Saved to " + savePath + ".");
}

// A size the driver refuses is not fatal here, as it is at start-up: the game keeps the map
// it has and the screen says why.
bool GameShell::rebuildShadowMap(int previousSize) {
    try {
        gpu.shadowMap = createShadowMap(settings.shadowMapSize);
        return true;
    } catch (const DataError& error) {
        settings.shadowMapSize = previousSize;
        options.shadowMapSize = previousSize;
        saveFailed = true;
        saveMessage = error.what();
        return false;
    }
}

namespace {

void fillWaves(HudState& hud, double time) {
    const WaveProgress& progress = gameState.waves;
    hud.waves = settings.mode == GameMode::Waves;
    hud.wave = progress.wave;
    hud.waveCalm = waveBannerShown();
    hud.score = progress.score;
    hud.multiplier = shownMultiplier(progress, time);
}

}  // namespace

OverlayView GameShell::overlayView(double time, float sceneScale) {
    OverlayView view;
    HudState& hud = view.hud;
    hud.playStarted = gameState.playStarted;
    hud.won = gameState.won;
    hud.gameOver = gameState.gameOver;
    hud.killCount = gameState.killCount;
    hud.killsToWin = settings.killsToWin;
    hud.playSeconds = session.playSeconds(time);
    if (const std::optional<GameSession::WinFigures>& win = session.winFigures()) {
        hud.killCount = win->kills;
        hud.playSeconds = win->playSeconds;
    }
    hud.showFps = settings.showFps;
    hud.framesPerSecond = session.framesPerSecond();
    hud.lives = settings.lives;
    hud.livesLeft = livesLeft(gameRules());
    if (recorded) {
        noteWinRecord(hud, recordBefore, *recorded);
        noteWaveRecord(hud, recordBefore);
    }
    fillWaves(hud, time);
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
    view.optionsOpen = optionsOpen;
    view.options = &options;
    view.optionsAwaitRestart = awaitsRestart(options, settings);
    view.saveMessage = saveMessage;
    view.saveFailed = saveFailed;
    view.sceneScale = sceneScale;
    view.optionsAwaitNewWindow = drawsScaled(resolutionOptionsOf(options)) != startedScaled;
    view.recordsOpen = recordsOpen;
    if (recordsOpen) {
        // Read from the file the first time the page opens; games played since are in it.
        view.records = recordsRows(records.records());
        view.recordsNote = records.saveProblem();
    }
    return view;
}
