#include <cstdio>
#include <exception>
#include <iostream>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/Console.h"
#include "app/FrameUpdate.h"
#include "app/Game.h"
#include "app/GameShell.h"
#include "app/GlfwInput.h"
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

void runMainLoop(const GpuAssets& gpu, GameShell& shell) {
    while (glfwWindowShouldClose(window) == GLFW_FALSE) {
        const double now = glfwGetTime();
        glfwPollEvents();
        const bool escapeDown = glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_PRESS;
        // The game's own clock: the window system's, less the pauses.
        const GameShell::Frame frame = shell.beginFrame(now);
        if (frame.advances) {
            updateFrame(frame.time, frame.dt);
            shell.endUpdate(frame.time);
        }
        renderFrame(gpu, renderOptionsOf(settings));
        const bool quitChosen = shell.drawOverlay(now);
        glfwSwapBuffers(window);
        reportGlError();
        if (escapeDown || quitChosen) {
            break;
        }
    }
}

int runGame() {
    window = initWindow(wholePixels(settings.screenWidth), wholePixels(settings.screenHeight));
    GlfwInput glfwInput(window);
    input = &glfwInput;
    std::unique_ptr<GpuAssets> gpu = startUp();
    {
        // Gone before the window system: ImGui hands the window's callbacks back.
        GameShell shell(window, *gpu, "config.cfg");
        runMainLoop(*gpu, shell);
    }
    // The scene first: its objects point at the materials the GPU assets own.
    endGame();
    // Every GL name goes while the context that made it is still there.
    gpu.reset();
    releaseModels();
    glfwTerminate();
    return 0;
}

}  // namespace

int main() {
    // Progress lines reach a pipe or a log file as they happen and in order with the errors,
    // as they do on a terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    loadSettings();
    try {
        return runGame();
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
