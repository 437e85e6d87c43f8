#include "platform/CursorReach.h"

#include <cmath>

#include <glm/common.hpp>

glm::dvec2 withinWindowReach(glm::dvec2 position, glm::dvec2 centre) {
    // The centre is half the window, so twice it is the window's width and height.
    const glm::dvec2 reach = 2.0 * glm::abs(centre);
    // NaN compares false everywhere; it is taken as no travel at all.
    const glm::dvec2 travel(std::isnan(position.x) ? 0.0 : position.x - centre.x,
                            std::isnan(position.y) ? 0.0 : position.y - centre.y);
    return centre + glm::clamp(travel, -reach, reach);
}
