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
