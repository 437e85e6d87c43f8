#include "platform/Window.h"

#include <iostream>
#include <string>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "config/Settings.h"
#include "errors/DataError.h"

GLFWwindow* window = nullptr;

namespace {

// The window's place on the desktop before it went fullscreen, to go back to.
struct WindowedPlace {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
};
WindowedPlace windowedPlace;

// The monitor whose area holds the point, else the primary one.
GLFWmonitor* monitorAt(glm::ivec2 point) {
    int count = 0;
    GLFWmonitor** const monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        glm::ivec2 origin;
        glfwGetMonitorPos(monitors[i], &origin.x, &origin.y);
        const GLFWvidmode* const mode = glfwGetVideoMode(monitors[i]);
        if (mode != nullptr && point.x >= origin.x && point.y >= origin.y &&
            point.x < origin.x + mode->width && point.y < origin.y + mode->height) {
            return monitors[i];
        }
    }
    return glfwGetPrimaryMonitor();
}

// GLFW's own words for its last failure, kept by its error callback so that a failed
// start-up can say why after its own message.
std::string glfwReason;

void rememberGlfwError(int, const char* description) {
    glfwReason = description != nullptr ? description : "";
}

std::string inGlfwWords() {
    return glfwReason.empty() ? std::string() : "GLFW: " + glfwReason;
}

// The given message, then the library's reason on a line of its own when there is one.
[[noreturn]] void failStartUp(const std::string& message, const std::string& reason) {
    throw DataError(message + "\n" + (reason.empty() ? "" : reason + "\n"));
}

}  // namespace

GLFWwindow* initWindow(int width, int height, bool forScaledScene) {
    glfwSetErrorCallback(rememberGlfwError);
    if (glfwInit() == GLFW_FALSE) {
        failStartUp("Failed to init glfw", inGlfwWords());
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // A scene drawn off-screen and stretched over the window is smoothed before it reaches
    // the window, whose samples would only cost time. A window gets its samples when it
    // opens, so a change of the choice waits for the next start.
    glfwWindowHint(GLFW_SAMPLES, forScaledScene ? 0 : 2);
    glfwWindowHint(GLFW_REFRESH_RATE, 60);

    GLFWmonitor* const monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    // GLFW asserts on a negative size instead of failing, which would abort the process; a
    // size that cannot make a window is refused here the way GLFW refuses a zero one, in
    // GLFW's words.
    GLFWwindow* created = nullptr;
    if (width > 0 && height > 0) {
        created = glfwCreateWindow(width, height, "Marble Meadow", monitor, nullptr);
    } else {
        glfwReason = "Invalid window size " + std::to_string(width) + "x" + std::to_string(height);
    }
    if (created == nullptr) {
        glfwTerminate();
        failStartUp("Failed to open window", inGlfwWords());
    }
    glfwMakeContextCurrent(created);
    glfwSwapInterval(settings.vsync ? 1 : 0);

    glewExperimental = GL_TRUE;
    if (const GLenum status = glewInit(); status != GLEW_OK) {
        failStartUp(
            "Failed to initialize glew",
            std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(status)));
    }
    // The loader can leave an error behind on core contexts; it says nothing about the game.
    glGetError();

    std::cout << "Opened OpenGL Window.\n";
    glViewport(0, 0, width, height);
    // Hidden, not captured: mouse look re-centres the cursor every frame.
    glfwSetInputMode(created, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    glfwSetCursorPos(created, width * 0.5, height * 0.5);
    return created;
}

glm::ivec2 framebufferSize(GLFWwindow* window) {
    glm::ivec2 size(0);
    glfwGetFramebufferSize(window, &size.x, &size.y);
    return size;
}

void toggleFullscreen(GLFWwindow* window) {
    if (GLFWmonitor* const current = glfwGetWindowMonitor(window); current != nullptr) {
        // A game started fullscreen has no desktop place yet: it takes the configured size
        // at the monitor's corner.
        if (windowedPlace.size.x <= 0 || windowedPlace.size.y <= 0) {
            glfwGetMonitorPos(current, &windowedPlace.position.x, &windowedPlace.position.y);
            windowedPlace.size =
                glm::ivec2(wholePixels(settings.screenWidth), wholePixels(settings.screenHeight));
        }
        glfwSetWindowMonitor(window, nullptr, windowedPlace.position.x, windowedPlace.position.y,
                             windowedPlace.size.x, windowedPlace.size.y, GLFW_DONT_CARE);
        return;
    }
    glfwGetWindowPos(window, &windowedPlace.position.x, &windowedPlace.position.y);
    glfwGetWindowSize(window, &windowedPlace.size.x, &windowedPlace.size.y);
    GLFWmonitor* const monitor = monitorAt(windowedPlace.position + windowedPlace.size / 2);
    if (monitor == nullptr) {
        return;
    }
    const GLFWvidmode* const mode = glfwGetVideoMode(monitor);
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}
