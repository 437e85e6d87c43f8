#include "FaceUv.h"

#include <cmath>

#include <glm/common.hpp>

namespace {

// Where a point lies on its face: two coordinates along the face, growing rightwards and
// upwards as seen from outside (so no face shows its texture mirrored), measured from the
// part's lower corner.
glm::vec2 faceCoordinates(const glm::vec3& p, const glm::vec3& n, const glm::vec3& lo,
                          const glm::vec3& hi) {
    const glm::vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) {
        return n.y > 0.0f ? glm::vec2(p.x - lo.x, hi.z - p.z) : glm::vec2(p.x - lo.x, p.z - lo.z);
    }
    if (a.x >= a.z) {
        return n.x > 0.0f ? glm::vec2(hi.z - p.z, p.y - lo.y) : glm::vec2(p.z - lo.z, p.y - lo.y);
    }
    return n.z > 0.0f ? glm::vec2(p.x - lo.x, p.y - lo.y) : glm::vec2(hi.x - p.x, p.y - lo.y);
}

// The part's size along the two face coordinates of a face with normal `n`.
glm::vec2 faceExtent(const glm::vec3& n, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 a = glm::abs(n);
    const glm::vec3 size = hi - lo;
    if (a.y >= a.x && a.y >= a.z) {
        return {size.x, size.z};
    }
    if (a.x >= a.z) {
        return {size.z, size.y};
    }
    return {size.x, size.y};
}

}  // namespace

UvMapping worldUv(float unitsPerRepeat) {
    return [unitsPerRepeat](const glm::vec3& p, const glm::vec3& n) {
        // The origin as the lower corner keeps every face's pattern continuous with the floor's.
        return faceCoordinates(p, n, glm::vec3(0.0f), glm::vec3(0.0f)) / unitsPerRepeat;
    };
}

UvMapping stretchedUv(const glm::vec3& partMin, const glm::vec3& partMax, const UvRect& rect) {
    return [=](const glm::vec3& p, const glm::vec3& n) {
        const glm::vec2 along = faceCoordinates(p, n, partMin, partMax);
        const glm::vec2 extent = faceExtent(n, partMin, partMax);
        const glm::vec2 t(extent.x > 0.0f ? along.x / extent.x : 0.0f,
                          extent.y > 0.0f ? along.y / extent.y : 0.0f);
        return rect.min + t * (rect.max - rect.min);
    };
}

UvMapping scaledUv(const glm::vec3& partMin, const glm::vec3& partMax, const UvRect& rect,
                   const glm::vec2& rectUnits, const glm::vec2& offsetUnits) {
    return [=](const glm::vec3& p, const glm::vec3& n) {
        const glm::vec2 t = (faceCoordinates(p, n, partMin, partMax) + offsetUnits) / rectUnits;
        return glm::clamp(rect.min + t * (rect.max - rect.min), rect.min, rect.max);
    };
}
