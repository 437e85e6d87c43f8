#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "render/Light.h"

// What every draw of one frame shares, computed once as the frame starts from the camera,
// the light and the player's aim; nothing moves while a frame is drawn.
struct FrameView {
    // Projection times view of the camera, and the eye it looks from.
    glm::mat4 camera{1.0f};
    glm::vec3 eye{0.0f};
    // How far from the eye and from the light their near planes reach: the distance to the
    // planes' corners.
    float eyeNearReach = 0.0f;
    float lightNearReach = 0.0f;
    // The light's projection times its view; times an object's transform, its depthMVP.
    glm::mat4 lightViewProjection{1.0f};
    // Maps the light's clip coordinates to the part of the shadow map drawn this frame: the
    // bias matrix itself when the whole map is drawn.
    glm::mat4 shadowBias{1.0f};
    // Casts the reticle; times an object's transform, its texGenMatrix.
    glm::mat4 aimProjector{1.0f};
    Light light;
    // Handed to the lit and particle shaders as read.
    int useCelShade = 0;
};

// The view of the current camera, light and player, with the depth pass drawing into the
// lower-left `shadowShare` of the shadow map's side. Needs the camera and the player.
FrameView frameView(int useCelShade, float shadowShare = 1.0f);
