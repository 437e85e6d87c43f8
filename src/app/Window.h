#pragma once

struct GLFWwindow;

// The game's one window, made by initWindow at start-up.
extern GLFWwindow* window;

// Opens the "Marble Meadow" window with an OpenGL 3.3 core context, makes the context
// current, loads the GL entry points, hides the cursor and centres it. Throws DataError when
// the window system, the window or the loader fails.
GLFWwindow* initWindow(int width, int height);
