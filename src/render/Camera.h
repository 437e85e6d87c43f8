#pragma once

#include <optional>

#include <glm/vec3.hpp>

class Player;

// 4 units above the target and 10 behind it along -z, before rotation.
inline const glm::vec3 baseCameraOffset{0.0f, 4.0f, -10.0f};

// The camera looks at a point 2 units above its target, so the player sits below the middle
// of the screen.
inline const glm::vec3 lookAtLift{0.0f, 2.0f, 0.0f};

// The camera orbiting its target. Mouse look rewrites the offset every frame, and the aspect
// ratio follows the window's framebuffer each frame; the eye's pull
// and shake are screen effects the frame update sets after it, which neither the aim nor the
// light follow.
struct Camera {
    Player* target = nullptr;
    glm::vec3 offset = baseCameraOffset;
    float fieldOfView = 50.0f;
    float aspectRatio = 1.3333334f;
    float nearPlane = 0.1f;
    float farPlane = 300.0f;
    // Units the eye has come in from its orbit place along its line towards the point looked
    // at, to stay in front of the level. At 0 the eye is exactly the orbit eye.
    float pullIn = 0.0f;
    // Moves the eye and the point looked at alike while the camera shakes.
    glm::vec3 shake{0.0f};
    // The frame time the current shake began, if one has.
    std::optional<float> shakeStart;
};

extern Camera* camera;

// Makes the start camera around `target`, with the aspect ratio of a screen of that size and
// the far plane of the arena in play, and stores it in camera.
Camera* createCamera(Player* target, float screenWidth, float screenHeight);

// The orbit eye: the target's position plus the offset. The light follows it.
glm::vec3 eyePosition();

// The point the camera looks at, shake included.
glm::vec3 lookAtPoint();

// The eye the frame is drawn from: the orbit eye pulled in and shaken.
glm::vec3 viewEye();
