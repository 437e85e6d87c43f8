#pragma once

#include <optional>

struct SceneAssets;

// The one way a game begins, for the game, its tests, benchmarks and replays: an empty scene
// filled from the loaded assets (level, cow, player), the camera on the player, the light at
// its start values, the game state zeroed and the random sequence back at the start of a
// fresh process. Remembers the assets for resetGame.
void startGame(const SceneAssets& assets);

// Back to the state startGame left, without reading a model, texture or shader again:
// every object, bullet and particle is destroyed, and the game state, scene, camera, light,
// random sequence, mouse look and cursor (put back at the window centre) start over.
// Settings stay.
void resetGame();

// The assets games are built from, and a change of them (the level of another arena) that the
// next resetGame takes up.
const SceneAssets& startedAssets();
void useSceneAssets(const SceneAssets& assets);

// Destroys the scene and the collision world; for tests and benchmarks that end a game
// before the process does.
void endGame();

// Each game's random sequence starts as its mode seeds it (game/GameModes.h): from the clock
// in the Waves mode, so no two games start alike; from the day's seed in the Daily mode; the
// Classic mode keeps the unseeded sequence. A replay (or a test) fixes the seed for every
// game from now on; nullopt goes back to the mode's own.
void fixGameSeed(std::optional<unsigned> seed);

// The seed the current game's random sequence began from: 1 in the Classic mode.
unsigned gameSeed();
// The calendar day (UTC, game/DailySeed.h) the current game began on, which a Daily game's
// records are kept under.
int gameDay();
