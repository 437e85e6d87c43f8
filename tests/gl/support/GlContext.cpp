/*
 * Opens a hidden GLFW window with a 3.3 core context and loads the GL functions through GLEW,
 * throwing std::runtime_error when one of these steps fails. The order is fixed: hints apply only
 * to windows created after them, and GLEW needs a current context.
 */
#include "gl/support/GlContext.h"

#include <stdexcept>
#include <string>

GlContext::GlContext(int width, int height, int samples) {
    if (glfwInit() == GLFW_FALSE) {
        const char* reason = nullptr;
        glfwGetError(&reason);
        throw std::runtime_error(std::string("glfwInit failed (") +
                                 (reason != nullptr ? reason : "no reason given") +
                                 "): is DISPLAY set (run under xvfb-run)?");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    handle = glfwCreateWindow(width, height, "Marble Meadow test", nullptr, nullptr);
    if (handle == nullptr) {
        // The destructor does not run for an object whose constructor throws, so GLFW is shut down
        // here.
        glfwTerminate();
        throw std::runtime_error("could not create a 3.3 core context");
    }
    glfwMakeContextCurrent(handle);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        throw std::runtime_error("glewInit failed");
    }
    // GLEW's initialisation can leave a harmless GL_INVAL_ENUM behind in core profiles.
    while (glGetError() != GL_NO_ERROR) {
    }
}

GlContext::~GlContext() {
    glfwDestroyWindow(handle);
    glfwTerminate();
}
