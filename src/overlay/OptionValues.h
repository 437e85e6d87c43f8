#pragma once

// The settings the options screen edits, as the player sees them. The game copies them from
// and back into its settings; the screen knows nothing else of the game.
struct OptionValues {
    float mouseSensitivity = 0.1f;
    bool invertMouseY = false;
    // Kept as the number the file gave (the shaders take any non-zero value as on), so
    // saving without touching it writes back what was there.
    int useCelShade = 1;
    bool drawContours = true;
    bool drawParticles = true;
    int particleCount = 10;
    int shadowMapSize = 2048;
    int numEnemies = 10;
    int killsToWin = 20;
    int lives = 1;
    bool fullscreen = false;
    bool vsync = true;
    bool showHud = true;
    bool showFps = false;

    bool operator==(const OptionValues&) const = default;
};
