#pragma once

#include "Mesh.h"

// The models of the game, each one mesh with texture coordinates and flat normals.

// The cube of the player, the enemies, the bullets and the particles: -1 to 1 on each axis,
// 12 triangles, every face showing the whole texture.
Mesh buildCubeModel();

// The walled meadow arena; the floor lies at y = 0 in model space.
Mesh buildLevelModel();

// The floating cow: about nine units long, facing +x, centred on its origin, mapped onto the
// regions of the cow texture.
Mesh buildCowModel();

// The other arenas' levels, floors at y = 0 in model space like the meadow's: three terraced
// floors, a hedge maze, raised paths over a low floor, and a round court around a tower.
Mesh buildTerracesModel();
Mesh buildHedgeMazeModel();
Mesh buildCausewaysModel();
Mesh buildNightCourtModel();

// The heavy enemy: the cube with a raised plate on every face, -1.22 to 1.22 at the plates.
Mesh buildHeavyModel();

// The runner enemy: the cube with its four edges along x cut deep, an eight-sided prism.
Mesh buildRunnerModel();
