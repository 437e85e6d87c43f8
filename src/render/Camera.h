#pragma once

#include <glm/vec3.hpp>

class Player;

// 4 units above the target and 10 behind it along -z, before rotation.
inline const glm::vec3 baseCameraOffset{0.0f, 4.0f, -10.0f};

// The camera orbiting its target. After start-up mouse look rewrites the offset every frame,
// and the aspect ratio follows the window's framebuffer each frame.
struct Camera {
    Player* target = nullptr;
    glm::vec3 offset = baseCameraOffset;
    float fieldOfView = 50.0f;
    float aspectRatio = 1.3333334f;
    float nearPlane = 0.1f;
    float farPlane = 300.0f;
};

extern Camera* camera;

// Makes the start camera around `target`, with the aspect ratio of a screen of that size,
// and stores it in camera.
Camera* createCamera(Player* target, float screenWidth, float screenHeight);

// The target's position plus the offset.
glm::vec3 eyePosition();
