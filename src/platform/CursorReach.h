#pragma once

#include <glm/vec2.hpp>

// The pointer position that mouse look may read, given where it is and the window's centre:
// at most a window's width and height away from the centre. A window system can report a
// pointer far outside the window (a warp that raced a move, a monitor change), and read as it
// is that would turn the view round and round in one frame, or to a heading that is no
// number at all.
glm::dvec2 withinWindowReach(glm::dvec2 position, glm::dvec2 centre);
