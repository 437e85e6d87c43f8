#include "platform/DisplayLimits.h"

#include <algorithm>
#include <iostream>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "config/SettingLimits.h"
#include "config/Settings.h"

namespace {

struct Extent {
    int width = 0;
    int height = 0;
};

// Fullscreen switches the monitor to the mode nearest the size asked for, so any of its
// modes can be had; a window lives on the desktop as it is.
Extent monitorExtent(GLFWmonitor* monitor, bool fullscreen) {
    Extent extent;
    if (const GLFWvidmode* desktop = glfwGetVideoMode(monitor); desktop != nullptr) {
        extent = {desktop->width, desktop->height};
    }
    int count = 0;
    const GLFWvidmode* modes = fullscreen ? glfwGetVideoModes(monitor, &count) : nullptr;
    for (int i = 0; i < count; ++i) {
        extent.width = std::max(extent.width, modes[i].width);
        extent.height = std::max(extent.height, modes[i].height);
    }
    return extent;
}

}  // namespace

void fitScreenToMonitor(Settings& settings) {
    if (glfwInit() == GLFW_FALSE) {
        return;
    }
    GLFWmonitor* const monitor = glfwGetPrimaryMonitor();
    if (monitor == nullptr) {
        return;
    }
    const Extent extent = monitorExtent(monitor, settings.fullscreen);
    if (extent.width > 0 && extent.height > 0) {
        limitScreenSize(settings, extent.width, extent.height, std::cerr);
    }
}

void fitSettingsToGl(Settings& settings, GLFWwindow* window) {
    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    limitShadowMapSize(settings, largestTexture, std::cerr);

    // GL promises a viewport at least as large as the display, so a size that fits the
    // monitor always fits here; this only bites where no monitor could be asked.
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    const int width = wholePixels(settings.screenWidth);
    const int height = wholePixels(settings.screenHeight);
    limitScreenSize(settings, viewport[0], viewport[1], std::cerr);
    const int fittedWidth = wholePixels(settings.screenWidth);
    const int fittedHeight = wholePixels(settings.screenHeight);
    if (fittedWidth != width || fittedHeight != height) {
        glfwSetWindowSize(window, fittedWidth, fittedHeight);
        glViewport(0, 0, fittedWidth, fittedHeight);
    }
}
