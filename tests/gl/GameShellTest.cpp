// The shell around the game in the real start-up's scene and a real context, driven by a
// script of keys: P pauses and resumes, R starts a new game only once the game has ended.
#include "app/GameShell.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include <GLFW/glfw3.h>

#include "audio/GameAudio.h"
#include "demo/SceneHash.h"
#include "game/Arena.h"
#include "game/ArenaCatalogue.h"
#include "game/GameState.h"
#include "gl/RenderTestScene.h"
#include "overlay/HudText.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "support/FileText.h"
#include "support/ProcessState.h"
#include "support/ScriptedInput.h"
#include "support/TempDir.h"
#include "support/TestArena.h"

namespace {

class GameShellTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        input = &script;
        makeShell();
    }

    // Start-up as main runs it with the arena in play already chosen.
    static void startUpIn(const Arena& chosen) {
        endGame();
        gpu.reset();
        releaseModels();
        arena = chosen;
        gpu = startUp();
        playerMaterial = player->material;
        enemyMaterial = ::enemyMaterial;
    }

    void makeShell() {
        shell = std::make_unique<GameShell>(context->window(), script, *gpu, audio,
                                            (dir.path() / "config.cfg").string(), "", records, true,
                                            arenas);
    }

    void TearDown() override {
        shell.reset();
        resetProcessState();
        RenderSceneTest::TearDown();
    }

    GameShell::Frame frameAt(double wallTime) {
        script.setTime(wallTime);
        return shell->beginFrame(wallTime);
    }

    TempDir dir;
    // The shipped arenas and the test's own yard, a player's arena.
    const TempDir playerArenas;
    const std::string yardFile = writeTestArena(playerArenas);
    std::ostringstream arenasReport;
    const ArenaCatalogue arenas =
        ArenaCatalogue::find("Assets/Arenas/", playerArenas.path(), "meadow", arenasReport);
    std::ostringstream recordsReport;
    RecordKeeper records{dir.path() / "records.txt", recordsReport};
    ScriptedInput script;
    // The shell's own behaviour, without a device: the sound's is heard in tests/audio.
    GameAudio audio{GameAudio::Device::none};
    std::unique_ptr<GameShell> shell;
};

TEST_F(GameShellTest, PPausesTheGameClockAndPAgainResumesIt) {
    script.hold(GLFW_KEY_P, 2.0, 2.5).hold(GLFW_KEY_P, 10.0, 10.5);
    EXPECT_TRUE(frameAt(1.0).advances);
    const GameShell::Frame paused = frameAt(2.0);
    EXPECT_FALSE(paused.advances);
    EXPECT_EQ(paused.time, 2.0);
    // Held or released, the game stays paused until the next press.
    for (const double wall : {2.25, 3.0, 9.0}) {
        EXPECT_FALSE(frameAt(wall).advances) << wall;
    }
    EXPECT_EQ(glfwGetInputMode(context->window(), GLFW_CURSOR), GLFW_CURSOR_NORMAL)
        << "the menu needs a pointer";

    const GameShell::Frame resumed = frameAt(10.0);
    EXPECT_TRUE(resumed.advances);
    EXPECT_EQ(resumed.time, 2.0);
    EXPECT_EQ(resumed.dt, 1.0) << "from the last frame that ran to the pause";
    EXPECT_EQ(glfwGetInputMode(context->window(), GLFW_CURSOR), GLFW_CURSOR_HIDDEN);
    EXPECT_EQ(frameAt(11.0).time, 3.0);
}

TEST_F(GameShellTest, RStartsANewGameOnlyOnceTheGameHasEnded) {
    script.hold(GLFW_KEY_R, 2.0, 2.5).hold(GLFW_KEY_R, 4.0, 4.5);
    frameAt(1.0);
    gameState.playStarted = true;
    gameState.killCount = 3;
    EXPECT_TRUE(frameAt(2.0).advances);
    EXPECT_EQ(gameState.killCount, 3) << "R does nothing while the game is on";
    frameAt(3.0);

    gameState.gameOver = true;
    const GameShell::Frame restarted = frameAt(4.0);
    EXPECT_TRUE(restarted.advances);
    EXPECT_FALSE(gameState.gameOver);
    EXPECT_FALSE(gameState.playStarted);
    EXPECT_EQ(gameState.killCount, 0);
    EXPECT_EQ(restarted.time, 0.0) << "a new game's clock starts at 0";
    EXPECT_EQ(frameAt(4.25).time, 0.25);
}

// A hit ends the game while enemies left in the meadow go on destroying each other, and shots
// still in flight even complete the kill target: the display, its banner and the records keep
// the figures of the frame that decided the game.
TEST_F(GameShellTest, ADecidedGameHoldsItsFiguresOnTheDisplayTheBannerAndTheRecords) {
    frameAt(1.0);
    gameState.playStarted = true;
    gameState.killCount = 8;
    shell->endUpdate(1.0);
    frameAt(3.5);
    gameState.killCount = 9;
    gameState.gameOver = true;
    // As the rules note the game over: a replay catching up may run frames past it first.
    gameState.decided = true;
    gameState.decidedKills = 9;
    gameState.decidedAt = 3.5;
    gameState.killCount = 11;
    shell->endUpdate(3.75);
    for (const double wall : {4.0, 5.0, 6.0}) {
        frameAt(wall);
        gameState.killCount += 4;
        gameState.won = gameState.killCount >= settings.killsToWin;
        shell->endUpdate(wall);
    }
    ASSERT_GT(gameState.killCount, 9);

    const HudState hud = shell->hudState(6.0);
    EXPECT_TRUE(hud.gameOver);
    EXPECT_FALSE(hud.won) << "the records took it as lost";
    EXPECT_EQ(hud.playSeconds, 2.5);
    const HudText text = hudText(hud);
    EXPECT_EQ(text.kills, "Kills 9 / " + std::to_string(settings.killsToWin));
    EXPECT_EQ(text.banner, "GAME OVER");
    EXPECT_EQ(text.bannerDetail, "Kills 9");
    EXPECT_EQ(text.bannerRecord, "New best: 9 kills");
    ASSERT_EQ(records.records().entries().size(), 1u);
    const GameRecord& kept = records.records().entries().front().record;
    EXPECT_EQ(kept.won, 0);
    EXPECT_EQ(kept.mostKills, 9);
}

// A window the player resized: its centre is no longer half the configured size. Mouse look
// reads the cursor against this centre, so a resume that put the cursor anywhere else would
// turn the view on the next frame.
class ResizedWindowInput : public ScriptedInput {
public:
    glm::dvec2 cursorCentre() override { return {400.0, 250.0}; }
};

TEST_F(GameShellTest, ResumePutsTheCursorAtTheCentreMouseLookReads) {
    ResizedWindowInput resized;
    resized.hold(GLFW_KEY_P, 1.0, 1.5).hold(GLFW_KEY_P, 2.0, 2.5);
    input = &resized;
    for (const double wall : {1.0, 1.75}) {
        resized.setTime(wall);
        shell->beginFrame(wall);
    }
    resized.setTime(2.0);
    ASSERT_TRUE(shell->beginFrame(2.0).advances) << "the second P resumes";
    EXPECT_EQ(resized.lastCursorReset(), resized.cursorCentre());
}

// Options reach the settings only through applySettings: a new shadow map size rebuilds the
// map at once, a new number of enemies waits for the next game, and a size the driver refuses
// keeps the map the game has.
TEST_F(GameShellTest, AppliedSettingsRebuildTheShadowMapAndKeepTheRulesForTheNextGame) {
    const Settings before = settings;
    Settings next = settings;
    next.shadowMapSize = 512;
    next.numEnemies = before.numEnemies + 3;
    const SettingsChange change = shell->applySettings(next);
    EXPECT_TRUE(change.shadowMapRebuilt);
    EXPECT_EQ(gpu->shadowMap.size, 512);
    EXPECT_EQ(settings.shadowMapSize, 512);
    EXPECT_TRUE(change.awaitsNextGame);
    EXPECT_EQ(settings.numEnemies, before.numEnemies) << "the running game keeps its rules";

    const SettingsChange newGame = shell->applySettings(next, SettingsMoment::NewGame);
    EXPECT_EQ(newGame.keys, std::vector<std::string_view>{"numEnemies"});
    EXPECT_EQ(settings.numEnemies, before.numEnemies + 3);

    next.shadowMapSize = 0;
    EXPECT_FALSE(shell->applySettings(next).shadowMapRebuilt);
    EXPECT_EQ(settings.shadowMapSize, 512) << "a refused size keeps the map there is";
    EXPECT_EQ(gpu->shadowMap.size, 512);
    shell->applySettings(before, SettingsMoment::NewGame);
    EXPECT_EQ(gpu->shadowMap.size, before.shadowMapSize);
}

// The same scripted controls from the start of a game: a walk, a jump and a burst of fire.
std::uint64_t playScriptedGame() {
    ScriptedInput controls;
    controls.hold(GLFW_KEY_W, 1.2, 2.0)
        .hold(GLFW_KEY_SPACE, 2.5, 2.55)
        .holdButton(GLFW_MOUSE_BUTTON_LEFT, 3.0, 3.6);
    FrameStepper frames(controls, 1.0);
    frames.runUntil(5.0);
    return sceneHash();
}

int indexOf(const ArenaCatalogue& catalogue, const std::string& name) {
    for (std::size_t i = 0; i < catalogue.arenas().size(); ++i) {
        if (catalogue.arenas()[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Choosing an arena on the New game page in a running meadow game starts the game that
// --arena starts: the same scripted controls end in the same scene.
TEST_F(GameShellTest, ANewGameChosenOnThePageIsTheGameTheCommandLineStarts) {
    const int yard = indexOf(arenas, "yard");
    ASSERT_GE(yard, 0) << arenasReport.str();
    shell.reset();
    startUpIn(arenas.arenas()[static_cast<std::size_t>(yard)]);
    EXPECT_EQ(player->position, glm::vec3(-10.0f, 3.0f, -10.0f));
    const std::uint64_t fromTheCommandLine = playScriptedGame();

    startUpIn(Arena{});
    makeShell();
    frameAt(1.0);
    shell->startNewGame(1.0, yard);
    EXPECT_EQ(arena.name, "yard");
    EXPECT_EQ(player->position, glm::vec3(-10.0f, 3.0f, -10.0f));
    EXPECT_EQ(playScriptedGame(), fromTheCommandLine);

    // And back to the meadow, as the other tests expect it.
    shell->startNewGame(2.0, indexOf(arenas, "meadow"));
    EXPECT_EQ(arena.name, "meadow");
    EXPECT_EQ(player->position, glm::vec3(-40.0f, 20.0f, 40.0f));
}

// The page's mode is the next game's: a Waves game announces its first wave and keeps
// no kill target; Classic again is the game as designed, with the unseeded sequence.
TEST_F(GameShellTest, TheModeChosenOnThePageIsTheNextGames) {
    frameAt(1.0);
    shell->startNewGame(1.0, indexOf(arenas, "meadow"), GameMode::Waves);
    EXPECT_EQ(settings.mode, "waves");
    EXPECT_EQ(gameRules().mode, GameMode::Waves);
    const GameShell::Frame first = frameAt(1.5);
    updateFrame(first.time, first.dt);
    const HudText waves = hudText(shell->hudState(0.5));
    EXPECT_EQ(waves.banner, "WAVE 1");
    EXPECT_EQ(waves.score, "Score 0");

    shell->startNewGame(2.0, indexOf(arenas, "meadow"), GameMode::Classic);
    EXPECT_EQ(settings.mode, "classic");
    EXPECT_EQ(gameSeed(), 1u);
    const GameShell::Frame next = frameAt(2.5);
    updateFrame(next.time, next.dt);
    const HudText classic = hudText(shell->hudState(0.5));
    EXPECT_EQ(classic.banner, "");
    EXPECT_EQ(classic.score, "");
    EXPECT_EQ(classic.kills, "Kills 0 / 20");
}

}  // namespace

namespace {

// While the renderer offer stands, N answers it and nothing else: the New game page, which N
// opens in play, stays shut until the offer is gone. A gamepad answers with its Y and X.
TEST_F(GameShellTest, TheOfferTakesItsKeysAlone) {
    script.hold(GLFW_KEY_N, 2.0, 2.5).hold(GLFW_KEY_N, 3.0, 3.5);
    shell->offerDynamicResolution(dir.path() / "offer.txt");
    frameAt(1.0);
    EXPECT_TRUE(shell->hudState(1.0).offerDynamicResolution);
    EXPECT_TRUE(frameAt(2.0).advances) << "N opened the New game page too";
    EXPECT_FALSE(shell->hudState(2.0).offerDynamicResolution);
    EXPECT_EQ(fileText(dir.path() / "offer.txt"), "dynamicResolution offer declined\n");
    EXPECT_FALSE(settings.dynamicResolution);
    frameAt(2.75);
    EXPECT_FALSE(frameAt(3.0).advances) << "once answered, N opens the page";

    for (const auto& [button, accepted] :
         {std::pair{GLFW_GAMEPAD_BUTTON_Y, true}, std::pair{GLFW_GAMEPAD_BUTTON_X, false}}) {
        SCOPED_TRACE(accepted);
        resetProcessState();
        ScriptedInput pad;
        GamepadState pressed;
        pressed.connected = true;
        pressed.buttons[static_cast<std::size_t>(button)] = true;
        pad.holdGamepad(pressed, 2.0, 2.5);
        input = &pad;
        shell.reset();
        shell = std::make_unique<GameShell>(context->window(), pad, *gpu, audio,
                                            (dir.path() / "config.cfg").string(), "", records, true,
                                            arenas);
        shell->offerDynamicResolution(dir.path() / "pad-offer.txt");
        pad.setTime(2.0);
        shell->beginFrame(2.0);
        EXPECT_FALSE(shell->hudState(2.0).offerDynamicResolution);
        EXPECT_EQ(settings.dynamicResolution, accepted);
        std::filesystem::remove(dir.path() / "pad-offer.txt");
    }
}

// Start on the New game page keeps its arena and mode in the player's file as Save keeps the
// options: those two lines change, every other byte stays.
TEST_F(GameShellTest, TheNewGameChosenIsKeptInTheConfigurationFile) {
    const std::string shipped = fileText("config.cfg");
    std::ofstream(dir.path() / "config.cfg", std::ios::binary) << shipped;
    frameAt(1.0);
    shell->startNewGame(1.0, indexOf(arenas, "yard"), GameMode::Waves);
    std::string expected = shipped;
    expected.replace(expected.find("\narena=meadow\n"), 14, "\narena=yard\n");
    expected.replace(expected.find("\nmode=classic\n"), 14, "\nmode=waves\n");
    EXPECT_EQ(fileText(dir.path() / "config.cfg"), expected);
    shell->startNewGame(2.0, indexOf(arenas, "meadow"), GameMode::Classic);
    EXPECT_EQ(fileText(dir.path() / "config.cfg"), shipped);
}

}  // namespace
