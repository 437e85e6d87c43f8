#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Projection times view of the camera, recomputed at every call.
glm::mat4 cameraMatrix();

// The distance from the eye of a perspective with this vertical field of view (degrees) to the
// corners of its near plane: no point in its view closer than that is cut away.
float nearCornerDistance(float fieldOfView, float aspect, float nearPlane);

// The camera's near-corner distance.
float cameraNearReach();

// biasMatrix x projector projection x projector view: casts the reticle from the player
// along its aim. Multiply by an object's transform to get its "texGenMatrix".
glm::mat4 aimProjector();
