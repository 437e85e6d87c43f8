#include "Arenas.h"

// The values fit the level model (LevelModel.cpp): its inner walls stand at ±60, the player
// starts in the open corner around (-40, 40), and enemies drop onto the ground inside the
// walls from 40 units up, kept out of the player's quarter.
std::string meadowArenaText() {
    return R"(# The meadow: the arena the game starts in. Written by tools/asset-generator;
# docs/arenas.md explains every key.
title=Meadow
description=A walled meadow with pillars for cover, low walls to jump and a cow above the centre.
model=../Models/world2.obj
modelPlace=0 -1 0
color=192 158 233
texture=surface
start=-40 20 40
startYaw=135
# Whole x and z from -47 to 46, 40 units up.
spawn1=-47 -47 46 46 40
# On the player's side of x = 0, enemies appear 7 to 46 units past z = 0.
quadrants=7 40
bulletRange=100
lightStart=0 0 0
lightReach=100
farPlane=300
cow=0 11 5
sky=225 209 244
music=Sound/music.ogg
)";
}

// The values below fit the models in TerracesModel.cpp, HedgeMazeModel.cpp,
// CausewaysModel.cpp and NightCourtModel.cpp: model coordinates plus the one unit every
// level is lowered by. Spawn areas keep two units from every face, more than an enemy's
// half width; the player starts on its own ground, away from them.

std::string terracesArenaText() {
    return R"(# Terraces: three floors up a hillside. Written by tools/asset-generator;
# docs/arenas.md explains every key.
title=Terraces
description=Three floors up a hillside: height is cover, and the enemies above know it too.
model=terraces.obj
modelPlace=0 -1 0
color=222 192 150
texture=surface
# Low in the south-west corner, looking up the hill.
start=-40 10 40
startYaw=135
# Enemies drop onto every floor: the low one (at its far end: dropped beside the start, they
# ended the first game played here in four seconds), the middle one on both sides, the high one.
spawn1=20 36 44 44 40
spawn2=20 4 44 12 40
spawn3=-44 8 -20 12 40
spawn4=-44 -44 44 -36 40
quadrants=none
bulletRange=100
lightStart=0 0 0
lightReach=100
farPlane=300
cow=0 22 -30
sky=250 224 196
music=Sound/music-terraces.ogg
percussion=Sound/percussion-terraces.ogg
)";
}

std::string hedgeMazeArenaText() {
    return R"(# Hedge maze: close quarters. Written by tools/asset-generator;
# docs/arenas.md explains every key.
title=Hedge Maze
description=Hedges taller than the camera, narrow ways and five courts: fights round corners.
model=hedge-maze.obj
modelPlace=0 -1 0
color=126 188 112
texture=surface
# In the south-west court, looking along the diagonal.
start=-32 10 32
startYaw=135
# Enemies drop into the other four courts.
spawn1=27 -37 37 -27 40
spawn2=-37 -37 -27 -27 40
spawn3=27 27 37 37 40
spawn4=-5 -5 5 5 40
quadrants=none
bulletRange=100
lightStart=0 0 0
lightReach=100
farPlane=300
# The hedges hide most of the maze from the camera: tiles of one room and its hedges.
occlusionTile=8
# Above the middle court, where every way leads: a landmark over the hedges.
cow=0 14 0
sky=206 232 250
music=Sound/music-hedge-maze.ogg
percussion=Sound/percussion-hedge-maze.ogg
)";
}

std::string causewaysArenaText() {
    return R"(# Causeways: raised paths and islands over a low walled floor. Written by
# tools/asset-generator; docs/arenas.md explains every key.
title=Causeways
description=Raised paths between islands; fall off and climb back up by the steps.
model=causeways.obj
modelPlace=0 -1 0
color=176 184 206
texture=surface
# On the south-west island.
start=-38 15 38
startYaw=135
# Onto the four other islands and two stretches of the low floor.
spawn1=32 -44 44 -32 40
spawn2=-44 -44 -32 -32 40
spawn3=32 32 44 44 40
spawn4=-8 -8 8 8 40
spawn5=8 -28 28 -12 40
spawn6=-28 12 -12 28 40
quadrants=none
bulletRange=100
lightStart=0 0 0
lightReach=100
farPlane=300
cow=0 16 0
sky=184 216 236
music=Sound/music-causeways.ogg
percussion=Sound/percussion-causeways.ogg
)";
}

std::string nightCourtArenaText() {
    return R"(# Night court: a round court around a tower, in the dark. Written by
# tools/asset-generator; docs/arenas.md explains every key.
title=Night Court
description=A round court around a tower, lit only by your own lamp: watch for their glow.
model=night-court.obj
modelPlace=0 -1 0
color=120 128 168
texture=surface
start=-24 10 24
startYaw=135
# The three quarters the player does not start in, between the plinths and the pillars.
spawn1=10 -24 24 -10 40
spawn2=10 10 24 24 40
spawn3=-24 -24 -10 -10 40
quadrants=none
bulletRange=100
lightStart=0 0 0
# Only the lamp that follows the player lights the court, and not all of it: with the
# meadow's reach it lit the far wall too. The enemies glow.
lightReach=48
ambient=0
enemyGlow=0.5
# The lamp shines ahead of the cube, on the side the camera does not see.
playerGlow=0.2
farPlane=300
cow=none
sky=10 12 26
music=Sound/music-night-court.ogg
percussion=Sound/percussion-night-court.ogg
)";
}
