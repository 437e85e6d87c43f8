#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/DemoReplay.h"
#include "app/DisplayLimits.h"
#include "app/Game.h"
#include "app/GlfwInput.h"
#include "app/LoopMode.h"
#include "app/QuitSignal.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "app/Window.h"
#include "assets/DataError.h"
#include "assets/ModelImport.h"
#include "render/FrameRenderer.h"
#include "render/GpuAssets.h"

namespace {

void reportGlError() {
    // One code per frame: several errors of one frame show over the following frames.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        std::fprintf(stderr, "OpenGL Error: %i\n", static_cast<int>(error));
    }
}

void runMainLoop(const GpuAssets& gpu, LoopMode& mode) {
    // Starts at 0, so the first frame's delta is the whole start-up time.
    double lastTime = 0.0;
    while (glfwWindowShouldClose(window) == GLFW_FALSE && !mode.finished()) {
        const double now = glfwGetTime();
        const double frameDelta = now - lastTime;
        lastTime = now;
        glfwPollEvents();
        const bool escapeDown = glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_PRESS;
        mode.update(now, frameDelta);
        renderFrame(gpu, renderOptionsOf(settings));
        glfwSwapBuffers(window);
        mode.frameShown();
        reportGlError();
        if (escapeDown) {
            break;
        }
    }
}

int runGame(const DemoRequest& demo) {
    fitScreenToMonitor(settings);
    window = initWindow(wholePixels(settings.screenWidth), wholePixels(settings.screenHeight));
    fitSettingsToGl(settings, window);
    GlfwInput glfwInput(window);
    input = &glfwInput;
    // Before the scene exists, so a demo file that cannot be written ends the game with
    // nothing built yet.
    std::unique_ptr<LoopMode> mode = makeLoopMode(demo, glfwInput);
    std::unique_ptr<GpuAssets> gpu = startUp();
    runMainLoop(*gpu, *mode);
    mode->end();
    mode.reset();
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

}  // namespace

int main(int argc, char** argv) {
    // Progress lines reach a pipe or a log file as they happen and in order with the errors,
    // as they do on a terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (const std::optional<int> status =
            commandLineExit(commandLine, argc > 0 ? argv[0] : "marble-meadow")) {
        return *status;
    }
    loadSettings();
    try {
        const DemoRequest demo = readDemoRequest(commandLine.options);
        if (demo.kind == DemoRequest::Kind::replayWithoutWindow) {
            std::cout << replayWithoutWindow(demo.demo, sceneAssetsWithoutGpu()) << '\n';
            releaseModels();
            return 0;
        }
        return runGame(demo);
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
