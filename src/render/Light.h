#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class ModelInstance;

// The scene's one light. It follows the player and shines horizontally away from the camera.
struct Light {
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 intensities{0.9f, 0.9f, 0.9f};
    float attenuation = 0.0005f;
    float ambientCoefficient = 0.5f;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    float range = 100.0f;
};

extern Light light;

// The start values, the position, range and ambient coefficient the arena's; the ambient
// coefficient is 0 in marble doom mode.
void resetLight(bool marbleDoomMode);

// Places the light 3 units above a point 2 units ahead of the player, seen from the camera.
void followPlayer();

// Maps clip coordinates -1..1 to texture coordinates 0..1.
extern const glm::mat4 biasMatrix;

// 90 degrees, aspect 1, near 2, far 200.
glm::mat4 lightProjection();
// The distance from the light to the corners of its near plane.
float lightNearReach();
glm::mat4 lightView();
glm::mat4 depthMvpOf(const ModelInstance& object);
