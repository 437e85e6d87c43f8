#pragma once

#include <string>

#include <glm/vec3.hpp>

// A player at rest with a heading at which an obstacle of the real level stands between the
// point the camera looks at and the orbit eye.
struct HiddenPlace {
    std::string name;
    glm::vec3 position;
    float yaw;
    float pitch;
};

// The player's centre rests at height 0; pillars stand 5 high and boundary walls 6 above the
// floor at -1, low walls 1.5. A yaw of 0 puts the eye towards -z, 90 towards -x, 180 towards
// +z, 270 towards +x. Low walls only come between from a camera held low. The four pillars
// come first.
inline const HiddenPlace kHiddenPlaces[] = {
    {"pillar north-east", {24.0f, 0.0f, 18.0f}, 180.0f, 0.0f},
    {"pillar north-west", {-18.0f, 0.0f, 24.0f}, 90.0f, 0.0f},
    {"pillar south-east", {18.0f, 0.0f, -24.0f}, 270.0f, -10.0f},
    {"pillar south-west", {-24.0f, 0.0f, -18.0f}, 0.0f, -25.0f},
    {"low wall east", {28.0f, 0.0f, 0.0f}, 270.0f, -25.0f},
    {"low wall west", {-28.0f, 0.0f, 5.0f}, 90.0f, -25.0f},
    {"low wall north", {0.0f, 0.0f, 28.0f}, 180.0f, -25.0f},
    {"low wall south", {-5.0f, 0.0f, -28.0f}, 0.0f, -25.0f},
    {"boundary north", {10.0f, 0.0f, 55.0f}, 180.0f, 0.0f},
    {"boundary south", {-30.0f, 0.0f, -55.0f}, 0.0f, 10.0f},
    {"boundary east", {55.0f, 0.0f, 30.0f}, 270.0f, 0.0f},
    {"boundary west", {-55.0f, 0.0f, -10.0f}, 90.0f, -10.0f},
};
inline constexpr int kHiddenPillars = 4;
