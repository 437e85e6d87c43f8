#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Projection times view of the camera, recomputed at every call.
glm::mat4 cameraMatrix();

// biasMatrix x projector projection x projector view: casts the reticle from the player
// along its aim. Multiply by an object's transform to get its "texGenMatrix".
glm::mat4 aimProjector();
