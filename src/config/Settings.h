#pragma once

#include <string>
#include <string_view>

#include "files/ConfigFile.h"
#include "game/Rules.h"
#include "render/RenderOptions.h"
#include "render/RenderScale.h"

// Every tunable value of the game, one field per row of the setting table
// (config/SettingTable.h). Start-up computes and limits them; after it, only the options the
// player applies between frames (GameShell::applySettings) change them.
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
    // Hostile hits the player can take; the last one ends the game.
    int lives = 0;
    bool drawParticles = false;
    int particleCount = 0;
    int particleTTL = 0;
    // Handed to the shaders as read, not reduced to 0 or 1.
    int useCelShade = 0;
    bool drawContours = false;
    bool marbleDoomMode = false;
    bool godMode = false;
    // The name of the arena games are played in (an arena file's name without ".arena").
    std::string arena;
    // The game's mode, a word of the modes' table (game/GameModes.h): "classic", the game as
    // designed, "waves" or "daily".
    std::string mode;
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
    // Sound, each from 0 (silent) to 1: the whole, and the effects and the music within it.
    float masterVolume = 0.0f;
    float effectsVolume = 0.0f;
    float musicVolume = 0.0f;
    // The scene's size as a share of the window's per side; with dynamic resolution the
    // largest share it may choose.
    float renderScale = 1.0f;
    bool dynamicResolution = false;
    // The frame rate dynamic resolution holds.
    int targetFps = 60;
    // Aids that change only the picture, never the game: the eye comes in front of the level
    // when it would hide the player; arrows at the screen's edges point at enemies out of
    // view and warn of shots on their way; kills flash and pop, a lost life shakes the view.
    bool cameraAvoidsWalls = false;
    bool showIndicators = false;
    bool hitFeedback = false;

    bool operator==(const Settings&) const = default;
};

// Starts with the values of the shipped "config.cfg", so code and tests that never read a
// file see the game as it ships.
extern Settings settings;

// Computes every field from the setting table (config/SettingTable.h). A key absent from the
// map takes the value that the shipped "config.cfg" gives it.
Settings computeSettings(const ConfigMap& map);

// Where the configuration file's name came from: looked up, or given with --config.
enum class ConfigOrigin { Found, Requested };

// Reads the configuration file at `path` ("config.cfg" as the game ships) into configMap and
// computes settings from it, with the values that need no window brought into their ranges.
// A value that is no number, or out of its range, is named on standard error; so is the
// reason a requested file cannot be read (the game then plays with the shipped values).
void loadSettings(const std::string& path, ConfigOrigin origin = ConfigOrigin::Found);

// A screen size setting as whole pixels, truncated. Sizes beyond the 32-bit range (a value
// of 2147483647 becomes the float 2147483648) saturate instead of overflowing.
int wholePixels(float size);

// The part of the settings that each frame is drawn with.
RenderOptions renderOptionsOf(const Settings& s);

// The mode the settings choose; the rules take it from here.
GameMode gameModeOf(const Settings& s);

// How large the scene is drawn against the window.
ResolutionOptions resolutionOptionsOf(const Settings& s);
