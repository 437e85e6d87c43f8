#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// A clip-space point after the perspective divide: in the unit cube when it is in view.
inline glm::vec3 afterDivide(const glm::vec4& clip) {
    return glm::vec3(clip) / clip.w;
}
