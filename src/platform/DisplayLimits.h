#pragma once

struct GLFWwindow;
struct Settings;

// Brings the screen size settings down to the primary monitor, reported on standard error:
// its desktop size for a window, its largest video mode for fullscreen. A window beyond the
// monitor cannot be seen whole, and far beyond it X11 and the driver fail. Starts the window
// system for the query (initWindow's own start then does nothing more); when it cannot
// start, or there is no monitor, nothing changes and initWindow reports the failure.
void fitScreenToMonitor(Settings& settings);

// With the game's context current: shadowMapSize into the largest texture GL can make, and
// the screen size into GL's largest viewport, resizing the window if it has to.
void fitSettingsToGl(Settings& settings, GLFWwindow* window);
