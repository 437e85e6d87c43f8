#pragma once

#include <glm/vec2.hpp>

struct GLFWwindow;

// The game's one window, made by initWindow at start-up.
extern GLFWwindow* window;

// Opens the "Marble Meadow" window with an OpenGL 3.3 core context, makes the context
// current, loads the GL entry points, hides the cursor and centres it. Throws DataError when
// the window system, the window or the loader fails. `forScaledScene`: the scene is to be
// drawn off-screen and stretched over the window, which then needs no samples of its own.
GLFWwindow* initWindow(int width, int height, bool forScaledScene = false);

// The window's framebuffer size in pixels, which is what the viewport covers (on a HiDPI
// screen it is larger than the window size); 0 x 0 while the window is minimised.
glm::ivec2 framebufferSize(GLFWwindow* window);

// Fullscreen on the monitor that holds the window's centre, at that monitor's current mode;
// from fullscreen, back to the window's last size and position on the desktop.
void toggleFullscreen(GLFWwindow* window);
