#pragma once

// Starts the scene over: destroys every object in the instance list, drops every particle,
// replaces the collision world with a fresh one and zeroes the game state and the player.
// The game itself never calls this (its world lives until the process ends); tests,
// benchmarks and replays use it to begin each run from nothing. Settings, the camera, the
// light and the imported models are left as they are.
void resetScene();
