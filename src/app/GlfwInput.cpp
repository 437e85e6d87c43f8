/*
 * Polls one window's controls through GLFW, caching nothing.
 */
#include "app/GlfwInput.h"

#include <GLFW/glfw3.h>

bool GlfwInput::isKeyDown(int key) {
    // A held key stays GLFW_PRESS; GLFW_REPEAT reaches only callbacks.
    return glfwGetKey(window, key) == GLFW_PRESS;
}

bool GlfwInput::isMouseButtonDown(int button) {
    return glfwGetMouseButton(window, button) == GLFW_PRESS;
}

glm::dvec2 GlfwInput::cursorPosition() {
    glm::dvec2 position;
    glfwGetCursorPos(window, &position.x, &position.y);
    return position;
}

void GlfwInput::setCursorPosition(glm::dvec2 position) {
    // GLFW ignores this unless the window has the focus.
    glfwSetCursorPos(window, position.x, position.y);
}
