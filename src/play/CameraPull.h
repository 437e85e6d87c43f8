#pragma once

#include <glm/vec3.hpp>

class btCollisionWorld;

// The nearest the eye comes to the point it looks at. Nearer, the player's cube would slip
// out of the view below its lower edge; at this distance the eye also stays above the cube's
// box at every pitch mouse look allows.
inline constexpr float kClosestEye = 3.0f;

// How far a sphere the size of the eye's surroundings can travel from `from` towards `to`
// before it touches the level, or nothing when the level is not in the way. Cubes and
// bullets never stop it: only the level can hide the player for good.
float levelClearance(const btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to);

// This frame's pull from last frame's `current` and the `wanted` one, both in units: it comes
// in at once, so the level never hides the player for a frame, and goes back out eased over
// a few tenths of a second, reaching exactly `wanted` at the end.
float easePullIn(float current, float wanted, float dt);

// Sets camera->pullIn for a frame of `dt` seconds: with `avoidWalls` the eye comes in along
// its line to just in front of the level standing between it and the point it looks at;
// without it the pull is 0 and the eye the orbit eye.
void pullEyeInFrontOfLevel(const btCollisionWorld& world, float dt, bool avoidWalls);
