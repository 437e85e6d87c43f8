#pragma once

// What a cube climbs, as ClimbTest finds it with the real player in a real collision world:
// every rise up to kHighestStep (jump and tumble held, at 5 to 240 frames a second, head on
// or at a slant), and none from kLowestWall up. The arenas ask for nothing in between.
inline constexpr float kHighestStep = 3.25f;
inline constexpr float kLowestWall = 6.0f;

// Half the width of a cube's collision box, and a little less: the room a cube needs to stand
// somewhere is a square this far out on each side of its centre.
inline constexpr float kCubeHalfWidth = 1.2f;
inline constexpr float kFootprint = 1.1f;
