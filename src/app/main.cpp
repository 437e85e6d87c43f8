#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/GameShell.h"
#include "app/LoopMode.h"
#include "app/RendererOffer.h"
#include "app/Startup.h"
#include "assets/AssetPath.h"
#include "assets/ModelImport.h"
#include "audio/GameAudio.h"
#include "config/CommandLine.h"
#include "config/DataPaths.h"
#include "config/SettingLimits.h"
#include "config/Settings.h"
#include "demo/DemoArena.h"
#include "demo/DemoReplay.h"
#include "errors/DataError.h"
#include "game/Arena.h"
#include "game/ArenaCatalogue.h"
#include "platform/Console.h"
#include "platform/DisplayLimits.h"
#include "platform/GlfwInput.h"
#include "platform/QuitSignal.h"
#include "platform/Window.h"
#include "play/Controls.h"
#include "play/Game.h"
#include "records/RecordKeeper.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"
#include "render/FrameRenderer.h"
#include "render/GpuAssets.h"
#include "render/RenderOptions.h"
#include "render/RenderScale.h"
#include "render/SceneScaler.h"

namespace {

void reportGlError() {
    // One code per frame: several errors of one frame show over the following frames.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        std::fprintf(stderr, "OpenGL Error: %i\n", static_cast<int>(error));
    }
}

// The window's framebuffer size reaches the viewport and the camera's aspect ratio before
// every frame is drawn, so a resize shows from the first frame that sees it and a new game
// (whose camera starts from the configured size) fits the window from its first frame. A
// window never resized has the configured size, which gives the same ratio as always. None
// while the window is minimised (a size of 0): there is nothing to draw into.
std::optional<RenderOptions> followFramebuffer(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        return std::nullopt;
    }
    RenderOptions options = renderOptionsOf(settings);
    options.screenWidth = size.x;
    options.screenHeight = size.y;
    camera->aspectRatio = static_cast<float>(size.x) / static_cast<float>(size.y);
    return options;
}

// While minimised nothing is drawn or swapped; waiting a little for events instead keeps the
// loop from spinning a core, and the game clock goes on.
constexpr double kMinimisedWait = 0.01;

void runMainLoop(const GpuAssets& gpu, GlfwInput& glfwInput, GameShell& shell, LoopMode& mode,
                 GameAudio& audio, bool scaledWindow) {
    SceneScaler scaler(scaledWindow);
    // When the last frame was shown; 0 before the first and after a minimised spell, whose
    // length says nothing about the cost of a frame.
    double lastShown = 0.0;
    while (glfwWindowShouldClose(window) == GLFW_FALSE && !mode.finished()) {
        const double now = glfwGetTime();
        glfwPollEvents();
        glfwInput.readDevices();
        const bool quit = quitRequested();
        if (glfwInput.takeFullscreenToggle()) {
            toggleFullscreen(window);
        }
        // The game's own clock: the window system's, less the pauses.
        const GameShell::Frame frame = shell.beginFrame(now);
        if (frame.advances) {
            mode.update(frame.time, frame.dt);
            shell.endUpdate(frame.time);
        }
        // After the update, which may have started a new game with a new camera.
        audio.followCamera(viewEye(), lookAtPoint());
        audio.update();
        const std::optional<RenderOptions> options = followFramebuffer(framebufferSize(window));
        bool quitChosen = false;
        if (options) {
            const ResolutionOptions resolution = resolutionOptionsOf(settings);
            renderFrame(gpu, scaler.beginFrame(*options, resolution));
            scaler.endFrame();
            shell.drawOverlay(scaler.scale());
            quitChosen = shell.applyChoices(now);
            glfwSwapBuffers(window);
            // From one swap to the next: on a software renderer the drawing itself runs on
            // the CPU and ends in the swap, so this is the time the whole frame cost.
            const double shown = glfwGetTime();
            if (lastShown > 0.0) {
                scaler.frameTook(shown - lastShown);
            }
            lastShown = shown;
            mode.frameShown(resolution.dynamicResolution ? std::optional<float>(scaler.scale())
                                                         : std::nullopt);
        } else {
            glfwWaitEventsTimeout(kMinimisedWait);
            lastShown = 0.0;
        }
        reportGlError();
        if (quit || quitChosen) {
            break;
        }
    }
}

// A game the player plays goes into the records, recorded into a demo or not; a demo played
// back is someone's game already played (and kept, if it was played here), and a timedemo is a
// measurement.
bool keepsRecords(DemoRequest::Kind kind) {
    return kind == DemoRequest::Kind::none || kind == DemoRequest::Kind::record;
}

// A player whose machine draws on its CPU, playing the game itself with dynamic resolution
// off, is offered it once; demos and timedemos never are.
void offerDynamicResolution(GameShell& shell, DemoRequest::Kind kind,
                            const std::optional<std::filesystem::path>& answerFile) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (kind == DemoRequest::Kind::none && !settings.dynamicResolution && answerFile &&
        renderer != nullptr && isSoftwareRenderer(renderer) &&
        !rendererOfferAnswered(*answerFile)) {
        shell.offerDynamicResolution(*answerFile);
    }
}

// The file the settings were read from, and the one the options screen saves to.
std::string configPath = "config.cfg";
std::string configSavePath = "config.cfg";

int runGame(const DemoRequest& demo, const ArenaCatalogue& arenas) {
    fitScreenToMonitor(settings);
    // Decided once, as the window opens with or without samples of its own; the scene's path
    // and the options screen keep to it until the next start.
    const bool scaledWindow = drawsScaled(resolutionOptionsOf(settings));
    window = initWindow(wholePixels(settings.screenWidth), wholePixels(settings.screenHeight),
                        scaledWindow);
    fitSettingsToGl(settings, window);
    GlfwInput glfwInput(window);
    input = &glfwInput;
    // Before the scene exists, so a demo file that cannot be written ends the game with
    // nothing built yet.
    std::unique_ptr<LoopMode> mode = makeLoopMode(demo, glfwInput);
    std::unique_ptr<GpuAssets> gpu = startUp();
    // A timedemo measures the frames alone and opens no device.
    auto audio = std::make_unique<GameAudio>(demo.kind == DemoRequest::Kind::timedemo
                                                 ? GameAudio::Device::none
                                                 : GameAudio::Device::open);
    mode->listen(*audio);
    const std::optional<std::filesystem::path> dataFile = recordsFile(currentDataPlaces());
    RecordKeeper records(dataFile, std::cerr);
    {
        // Gone before the window system: ImGui hands the window's callbacks back.
        GameShell shell(window, glfwInput, *gpu, *audio, configPath, configSavePath, records,
                        keepsRecords(demo.kind), arenas, scaledWindow);
        offerDynamicResolution(shell, demo.kind, rendererOfferFile(dataFile));
        runMainLoop(*gpu, glfwInput, shell, *mode, *audio, scaledWindow);
    }
    // A game kept back while another game held the records' folder is written now, when no
    // frame waits for it.
    records.savePending();
    mode->end();
    mode.reset();
    // Closed before a quit signal ends the process, so a sound file being written (the
    // library's wave output) is finished.
    audio.reset();
    // The scene first: its objects point at the materials the GPU assets own.
    endGame();
    // Every GL name goes while the context that made it is still there.
    gpu.reset();
    releaseModels();
    glfwTerminate();
    // A recording or replay ended by SIGINT or SIGTERM has finished its files and lines.
    endByQuitSignal();
    return 0;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

bool isDirectory(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// Reads the settings and points the asset paths at their folder, from the command line or
// from the first place that has them.
void locateData(const CommandLineOptions& options) {
    const DataPlaces places = currentDataPlaces();
    const ConfigChoice config = chooseConfigFile(options.configPath, places, isFile);
    if (config.announce) {
        std::cout << "Reading config : " << config.path << "\n";
    }
    loadSettings(config.path, options.configPath ? ConfigOrigin::Requested : ConfigOrigin::Found);
    configPath = config.path;
    configSavePath = config.savePath;
    setAssetRoot(chooseAssetRoot(options.assetsDirectory, places, isDirectory));
}

// Every arena there is, and the one to play in: the command line's, else the settings' (a
// demo's header has put its own there, the meadow when it names none). Throws DataError for
// a shipped arena that cannot be used and for a name no arena has on the command line, and
// DemoError naming the demo's line for a demo's arena that is missing or has changed since it
// was recorded; the configuration's is said once and the meadow plays.
ArenaCatalogue findArenas(const CommandLineOptions& options, const DemoRequest& demo) {
    const bool fromDemo =
        demo.kind != DemoRequest::Kind::none && demo.kind != DemoRequest::Kind::record;
    std::string name = options.arenaName.value_or(settings.arena);
    ArenaCatalogue catalogue = ArenaCatalogue::find(
        assetPath("Arenas/"), playerArenaFolder(currentDataPlaces()), name, std::cerr);
    if (catalogue.named(name) == nullptr && !options.arenaName && !fromDemo) {
        std::cerr << "arena=" << name << " names no arena; using " << Arena{}.name << '\n';
        name = Arena{}.name;
    }
    arena =
        fromDemo ? demoArena(demo.demo, demo.path, catalogue, name) : arenaToPlay(catalogue, name);
    // The game's setup (records, a recording's header) names the arena played.
    settings.arena = arena.name;
    limitToArena(settings, std::cerr);
    return catalogue;
}

}  // namespace

int main(int argc, char** argv) {
    // Progress lines reach a pipe or a log file as they happen and in order with the errors,
    // as they do on a terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A file-size limit (ulimit -f) would otherwise end the process mid-write with no word;
    // ignored, the write fails with EFBIG and the save or the recording reports it.
    std::signal(SIGXFSZ, SIG_IGN);
    const CommandLine commandLine = parseCommandLine(argc, argv);
    const std::string programName =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "marble-meadow";
    if (const std::optional<int> status = commandLineExit(commandLine, programName)) {
        return *status;
    }
    locateData(commandLine.options);
    if (commandLine.options.mode) {
        settings.mode = *commandLine.options.mode;
    }
    try {
        const DemoRequest demo = readDemoRequest(commandLine.options);
        const ArenaCatalogue arenas = findArenas(commandLine.options, demo);
        if (demo.kind == DemoRequest::Kind::replayWithoutWindow) {
            std::cout << replayWithoutWindow(demo.demo, sceneAssetsWithoutGpu()) << '\n';
            releaseModels();
            return 0;
        }
        return runGame(demo, arenas);
    } catch (const DemoError& error) {
        // A demo that cannot be read or written ends the game like a missing data file.
        std::cerr << error.what() << '\n';
        endProgram();
    } catch (const DataError& error) {
        // The one way out of a fatal failure, wherever it was found (a missing or corrupt data
        // file, a window or GPU resource that cannot be made): the message, the pause, status
        // -1; never an abort with a core dump.
        std::cerr << error.what() << std::flush;
        endProgram();
    } catch (const std::exception& error) {
        std::cerr << "Fatal error: " << error.what() << '\n';
        endProgram();
    }
}
