#include "app/Window.h"

#include <iostream>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/Settings.h"
#include "assets/DataError.h"

GLFWwindow* window = nullptr;

namespace {

// The messages end without a line feed, as the game has always printed them.
[[noreturn]] void failStartUp(const char* message) {
    throw DataError(message);
}

}  // namespace

GLFWwindow* initWindow(int width, int height) {
    if (glfwInit() == GLFW_FALSE) {
        failStartUp("Failed to init glfw");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_SAMPLES, 2);
    glfwWindowHint(GLFW_REFRESH_RATE, 60);

    GLFWmonitor* const monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    // GLFW asserts on a negative size instead of failing, which would abort the process; a
    // size that cannot make a window is refused here the way GLFW refuses a zero one.
    GLFWwindow* const created =
        width > 0 && height > 0 ? glfwCreateWindow(width, height, "Marble Meadow", monitor, nullptr)
                                : nullptr;
    if (created == nullptr) {
        glfwTerminate();
        failStartUp("Failed to open window");
    }
    glfwMakeContextCurrent(created);

    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        failStartUp("Failed to initialize glew");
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
