#pragma once

#include "app/InputSource.h"

struct GLFWwindow;

// The controls of the real game: polled from GLFW after the main loop's event poll.
class GlfwInput : public InputSource {
public:
    explicit GlfwInput(GLFWwindow* window) : window(window) {}

    bool isKeyDown(int key) override;
    bool isMouseButtonDown(int button) override;
    glm::dvec2 cursorPosition() override;
    void setCursorPosition(glm::dvec2 position) override;

private:
    GLFWwindow* window;
};
