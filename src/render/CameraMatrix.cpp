#include "render/CameraMatrix.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include "game/Heading.h"
#include "game/Player.h"
#include "render/Camera.h"
#include "render/Light.h"

namespace {

// The degree-to-radian factor the whole game uses, kept at float precision.
constexpr float kRadiansPerDegree = 0.017453292f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The reticle is cast through a narrow cone from just ahead of the player's centre, one
// unit above its position so that the cube itself never catches it.
constexpr float kProjectorFieldOfView = 3.0f;
constexpr float kProjectorNear = 0.1f;
constexpr float kProjectorFar = 200.0f;
const glm::vec3 kProjectorLift{0.0f, 1.0f, 0.0f};

// Right-handed perspective with depth -1..1, built from the half-angle tangent so that the
// conversion to radians is the game's own.
glm::mat4 perspectiveDegrees(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    const float t = std::tan(fieldOfView * kRadiansPerDegree * 0.5f);
    glm::mat4 p(0.0f);
    p[0][0] = 1.0f / (aspect * t);
    p[1][1] = 1.0f / t;
    p[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    p[2][3] = -1.0f;
    p[3][2] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    return p;
}

glm::vec3 aimDirection(const Player& aimer) {
    return glm::normalize(
        glm::vec3(headingRotation(aimer.yaw, aimer.pitch) * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)));
}

}  // namespace

float nearCornerDistance(float fieldOfView, float aspect, float nearPlane) {
    const float t = std::tan(fieldOfView * kRadiansPerDegree * 0.5f);
    return nearPlane * std::sqrt(1.0f + t * t * (1.0f + aspect * aspect));
}

float cameraNearReach() {
    return nearCornerDistance(camera->fieldOfView, camera->aspectRatio, camera->nearPlane);
}

glm::mat4 cameraMatrix() {
    const glm::mat4 projection = perspectiveDegrees(camera->fieldOfView, camera->aspectRatio,
                                                    camera->nearPlane, camera->farPlane);
    return projection * glm::lookAt(viewEye(), lookAtPoint(), kUp);
}

glm::mat4 aimProjector() {
    const glm::vec3 d = aimDirection(*player);
    const glm::vec3 origin = player->getPosition() + kProjectorLift;
    const glm::mat4 projection =
        perspectiveDegrees(kProjectorFieldOfView, 1.0f, kProjectorNear, kProjectorFar);
    return biasMatrix * projection * glm::lookAt(origin + d, origin + 2.0f * d, kUp);
}
