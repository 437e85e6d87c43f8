#pragma once

#include <vector>

#include <glm/vec3.hpp>

struct GameEvent;

// The camera shakes this long when the player loses a life...
inline constexpr float kShakeSeconds = 0.3f;
// ...and this far at first, in units.
inline constexpr float kShakeReach = 0.3f;

// Whether an event of the frame shakes the camera: the player losing a life.
bool shakesCamera(const GameEvent& event);

// Where the camera stands `seconds` after its shake began, relative to where it would stand:
// a few tenths of a unit at first, dying away to exactly nothing at kShakeSeconds. Time alone
// decides it, never the random sequence, so a shake cannot change the game.
glm::vec3 shakeOffset(float seconds);

// Starts a shake at `time` when one of the frame's `events` asks for it and `enabled`, and sets
// camera->shake for the frame.
void shakeCamera(const std::vector<GameEvent>& events, float time, bool enabled);
