#pragma once

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

// The frame a cube faces: a tilt of `pitchDegrees` about x (positive aims downwards), then a
// turn of `yawDegrees` about y. Its z axis is the aim; the camera orbits in it too.
inline glm::mat4 headingRotation(float yawDegrees, float pitchDegrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::rotate(glm::mat4(1.0f), glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
}
