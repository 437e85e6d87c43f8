#pragma once

struct SceneAssets;

// Empties the scene: destroys every object in the instance list, drops every particle,
// replaces the collision world with a fresh one and zeroes the game state and the player.
// Settings, the camera, the light and the loaded assets are left as they are. Tests of
// single objects start from here; a whole game starts with startGame or resetGame.
void resetScene();

// Fills an empty scene as start-up does, in its order: the level, the cow, the player; and
// hands the enemies their shared material.
void buildScene(const SceneAssets& assets);
