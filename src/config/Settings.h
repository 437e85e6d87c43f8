#pragma once

#include <string>

#include "config/ConfigFile.h"
#include "render/RenderOptions.h"

// Every tunable value of the game, computed once from the configuration and read-only after.
struct Settings {
    float screenHeight = 0.0f;
    float screenWidth = 0.0f;
    // Not rounded: a width of 801 centres the cursor at 400.5.
    float halfScreenWidth = 0.0f;
    float halfScreenHeight = 0.0f;
    bool fullscreen = false;
    int shadowMapSize = 0;
    int numEnemies = 0;
    int killsToWin = 0;
    bool drawParticles = false;
    int particleCount = 0;
    int particleTTL = 0;
    // Handed to the shaders as read, not reduced to 0 or 1.
    int useCelShade = 0;
    bool drawContours = false;
    bool marbleDoomMode = false;
    bool godMode = false;
    bool showShadowMap = false;
    // Wooden planks instead of noise on the cubes and the level.
    bool complexTexture = false;
    std::string surfaceTexturePath;
    // The overlay: kills, clock and hints over the scene, and a frame-rate readout.
    bool showHud = false;
    bool showFps = false;
    // Degrees of turn per pixel of cursor travel; never negative, NaN or infinite.
    float mouseSensitivity = 0.0f;
    // Moving the mouse down raises the aim instead of lowering it.
    bool invertMouseY = false;
    // Buffer swaps wait for the display's refresh.
    bool vsync = false;

    bool operator==(const Settings&) const = default;
};

// Starts with the values of the shipped "config.cfg", so code and tests that never read a
// file see the game as it ships.
extern Settings settings;

// Computes every field from the setting table (config/SettingTable.h). A key absent from the
// map takes the value that the shipped "config.cfg" gives it.
Settings computeSettings(const ConfigMap& map);

// Reads the configuration file at `path` ("config.cfg" as the game ships) into configMap and
// computes settings from it, with the values that need no window brought into their ranges
// (reported on standard error).
void loadSettings(const std::string& path);

// A screen size setting as whole pixels, truncated. Sizes beyond the 32-bit range (a value
// of 2147483647 becomes the float 2147483648) saturate instead of overflowing.
int wholePixels(float size);

// The part of the settings that each frame is drawn with.
RenderOptions renderOptionsOf(const Settings& s);
