#include "app/GameShell.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

#include "app/RendererOffer.h"
#include "app/Startup.h"
#include "assets/Texture2.h"
#include "audio/GameAudio.h"
#include "config/Options.h"
#include "config/Presets.h"
#include "config/SettingLimits.h"
#include "config/Settings.h"
#include "errors/DataError.h"
#include "files/ConfigFile.h"
#include "game/ArenaCatalogue.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "game/SceneAssets.h"
#include "game/Score.h"
#include "game/Waves.h"
#include "overlay/Indicators.h"
#include "overlay/OverlayFont.h"
#include "platform/InputSource.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "render/ArenaThumbnail.h"
#include "render/CameraMatrix.h"
#include "render/GpuAssets.h"
#include "render/ShadowMap.h"

namespace {

// Where the pointer appears when P pauses, as a fraction of the window height.
constexpr double kPointerHeight = 0.85;
// The New game page's maps, in pixels a side.
constexpr int kArenaMapSide = 128;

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
      records(records),
      keepRecords(keepRecords),
      overlay(window, findOverlayFont()),
      options(optionValues(settings)),
      startedScaled(windowOpenedScaled),
      arenas(arenas) {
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
    if (offerAnswerFile && !gameState.playStarted && !session.isPaused()) {
        const bool yes = input->isKeyDown(GLFW_KEY_Y);
        if (yes || input->isKeyDown(GLFW_KEY_N)) {
            answerOffer(yes);
        }
    }
    const bool muteDown = input->isKeyDown(GLFW_KEY_M);
    if (muteDown && !muteHeld) {
        audio.toggleMute();
    }
    muteHeld = muteDown;
    const bool newGameDown = input->isKeyDown(GLFW_KEY_N);
    if (newGameDown && !newGameHeld && !session.isPaused()) {
        openNewGame(wallTime);
    }
    newGameHeld = newGameDown;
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
    if (!keepRecords || recorded || !gameState.playStarted || !decided || !decided->played) {
        return;
    }
    recorded = GameOutcome{decided->won, decided->playSeconds, decided->kills};
    if (gameRules().mode == GameMode::Waves) {
        recorded->waves = true;
        recorded->score = gameState.waves.score;
        recorded->wave = gameState.waves.wave;
    }
    recordBefore = records.recordGame(gameSetupOf(settings), *recorded);
}

void GameShell::offerDynamicResolution(std::filesystem::path answerFile) {
    offerAnswerFile = std::move(answerFile);
}

void GameShell::answerOffer(bool accepted) {
    if (accepted) {
        options.dynamicResolution = true;
        applySettings(options);
        saveOptions();
    }
    if (const auto problem = keepRendererOfferAnswer(*offerAnswerFile, accepted)) {
        std::cerr << *problem << '\n';
    }
    offerAnswerFile.reset();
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
        case OverlayCommand::OpenNewGame:
            openNewGame(wallTime);
            break;
        case OverlayCommand::CloseNewGame:
            newGameOpen = false;
            break;
        case OverlayCommand::StartNewGame:
            startNewGame(wallTime, newGameChoice.arena,
                         newGameChoice.waves ? GameMode::Waves : GameMode::Classic);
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
    optionsOpen = false;
    recordsOpen = false;
    newGameOpen = false;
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
    newGameOpen = false;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
}

// From the pause menu or with N during play, which pauses the game first.
void GameShell::openNewGame(double wallTime) {
    if (!session.isPaused()) {
        pause(wallTime);
        glfwSetCursorPos(window, static_cast<double>(settings.halfScreenWidth),
                         static_cast<double>(settings.screenHeight) * kPointerHeight);
    }
    newGameOpen = true;
    newGameChoice.waves = gameModeOf(options) == GameMode::Waves;
    const std::vector<Arena>& all = arenas.arenas();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == arena.name) {
            newGameChoice.arena = static_cast<int>(i);
        }
    }
    if (arenaMaps.empty()) {
        for (const Arena& offered : all) {
            arenaMaps.push_back(makeArenaThumbnail(offered, kArenaMapSide));
        }
    }
}

// The chosen arena's level in place of the one played, the settings held to its limits. An
// arena whose level cannot be loaded after all leaves the game where it was, with the reason on
// the options' message line.
bool GameShell::switchArena(const Arena& chosen) {
    if (chosen.name == arena.name) {
        return true;
    }
    const Arena previous = arena;
    SceneAssets scene = startedAssets();
    try {
        arena = chosen;
        loadArenaLevel(gpu, settings.surfaceTexturePath, scene);
    } catch (const DataError& error) {
        arena = previous;
        loadArenaLevel(gpu, settings.surfaceTexturePath, scene);
        saveFailed = true;
        saveMessage = error.what();
        return false;
    }
    settings.arena = arena.name;
    options.arena = arena.name;
    limitToArena(settings, std::cerr);
    limitOptions(options);
    useSceneAssets(scene);
    return true;
}

void GameShell::startNewGame(double wallTime, int arenaIndex, std::optional<GameMode> mode) {
    const std::vector<Arena>& all = arenas.arenas();
    if (arenaIndex >= 0 && arenaIndex < static_cast<int>(all.size())) {
        switchArena(all[static_cast<std::size_t>(arenaIndex)]);
    }
    // Like the arena, the mode is not on the options screen: the page's choice is taken up
    // here, for the game about to begin.
    if (mode) {
        settings.mode = kModeWords[static_cast<int>(*mode)];
        options.mode = settings.mode;
    }
    restart(wallTime);
}

GameRecord GameShell::recordOn(const Arena& on, GameMode mode) const {
    Settings there = settings;
    there.arena = on.name;
    there.mode = kModeWords[static_cast<int>(mode)];
    return records.records().recordOf(gameSetupOf(there));
}

std::optional<double> GameShell::bestSecondsOn(const Arena& on) const {
    return recordOn(on, GameMode::Classic).bestSeconds;
}

std::vector<NewGameArena> GameShell::newGameArenas() {
    std::vector<NewGameArena> offered;
    const std::vector<Arena>& all = arenas.arenas();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::optional<double> best = bestSecondsOn(all[i]);
        const std::optional<int> score = recordOn(all[i], GameMode::Waves).bestScore;
        const Texture2* map = i < arenaMaps.size() ? arenaMaps[i].get() : nullptr;
        offered.push_back({all[i].title, all[i].description,
                           best ? "Best " + clockText(*best) : "Not won yet",
                           score ? "Best score " + std::to_string(*score) : "No score yet",
                           map != nullptr ? map->handle() : 0u});
    }
    return offered;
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
    } catch (const ShadowMapError& error) {
        settings.shadowMapSize = previousSize;
        options.shadowMapSize = previousSize;
        saveFailed = true;
        saveMessage = shadowMapRefusal(error);
        return false;
    }
}

namespace {

void fillWaves(HudState& hud, double time) {
    const WaveProgress& progress = gameState.waves;
    hud.waves = gameRules().mode == GameMode::Waves;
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
    hud.offerDynamicResolution = offerAnswerFile.has_value();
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
    view.optionsOpen = optionsOpen;
    view.options = &options;
    view.optionsAwaitRestart = awaitsRestart(options, settings);
    view.saveMessage = saveMessage;
    view.saveFailed = saveFailed;
    view.sceneScale = sceneScale;
    view.optionsAwaitNewWindow = drawsScaled(resolutionOptionsOf(options)) != startedScaled;
    view.hud.arenaTitle = arena.title;
    if (!gameState.playStarted) {
        view.hud.arenaBestSeconds = bestSecondsOn(arena);
        view.hud.arenaBestScore = recordOn(arena, GameMode::Waves).bestScore;
    }
    view.newGameOpen = newGameOpen;
    if (newGameOpen) {
        view.newGameArenas = newGameArenas();
        view.newGameChoice = &newGameChoice;
    }
    view.recordsOpen = recordsOpen;
    if (recordsOpen) {
        // Read from the file the first time the page opens; games played since are in it.
        view.records = recordsRows(records.records());
        view.recordsNote = records.saveProblem();
    }
    return view;
}
