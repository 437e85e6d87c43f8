#pragma once

#include <optional>

#include <glm/vec2.hpp>

// What a person at the mouse would do to aim, for scripted players in tests and tools: the
// cursor travel in pixels that turns the player's aim from where it is onto the nearest
// enemy, or nothing without enemies. Mouse look turns by a tenth of a degree per pixel; right
// lowers the yaw, down raises the pitch.
std::optional<glm::dvec2> cursorTravelToNearestEnemy();

class FrameStepper;
class ScriptedInput;

// That travel asked of `script` for the coming frame of `frames` only: mouse look turns the
// player onto the nearest enemy and puts the cursor back.
void aimAtNearestEnemy(ScriptedInput& script, const FrameStepper& frames);
