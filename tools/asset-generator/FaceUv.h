#pragma once

#include "Mesh.h"

// A rectangle of texture space, v upwards (v = 1 is the top row of the image file).
struct UvRect {
    glm::vec2 min;
    glm::vec2 max;
};

// Texture coordinates in world units for the level: the texture repeats every `unitsPerRepeat`
// units on every face, floor (u, v = x, z) and walls alike.
UvMapping worldUv(float unitsPerRepeat);

// Stretches every face of a part (a box or loft with the given bounds) over the whole of
// `rect`, unmirrored as seen from outside. The cube uses it with the full texture per face.
UvMapping stretchedUv(const glm::vec3& partMin, const glm::vec3& partMax, const UvRect& rect);

// Maps a part into `rect` at a fixed scale: `rectUnits` object units span the rectangle, and
// the part's corner lands `offsetUnits` into it. Coordinates are clamped to the rectangle, so
// parts larger than `rectUnits` repeat its edge instead of reaching a neighbouring region.
UvMapping scaledUv(const glm::vec3& partMin, const glm::vec3& partMax, const UvRect& rect,
                   const glm::vec2& rectUnits, const glm::vec2& offsetUnits);
