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
#include "assets/ImageFileError.h"
#include "assets/ModelImport.h"
#include "render/FrameRenderer.h"

namespace {

void reportGlError() {
    // One code per frame: several errors of one frame show over the following frames.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        std::fprintf(stderr, "OpenGL Error: %i\n", static_cast<int>(error));
    }
}

void runMainLoop(GameShell& shell) {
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
        renderFrame();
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
    if (!startUp()) {
        return 0;
    }
    {
        // Gone before the window system: ImGui hands the window's callbacks back.
        GameShell shell(window, "config.cfg");
        runMainLoop(shell);
    }
    endGame();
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
    } catch (const ImageFileError& error) {
        // An image that cannot be read ends start-up like every other missing data file:
        // a message, the pause, status -1; never an abort with a core dump.
        std::cerr << "Unable to load image " << error.path() << ": " << error.what() << '\n';
        endProgram();
    } catch (const std::exception& error) {
        std::cerr << "Fatal error: " << error.what() << '\n';
        endProgram();
    }
}
