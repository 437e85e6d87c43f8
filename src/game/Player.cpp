#include "game/Player.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "assets/ModelGpuData.h"
#include "game/Arena.h"
#include "game/Bullet.h"
#include "game/CollisionWorld.h"
#include "game/GameEvents.h"
#include "game/InstanceList.h"

Player* player = nullptr;

namespace {

constexpr float kHalfExtent = 1.2f;
// Falling is a constant speed, not an acceleration.
constexpr float kFallSpeed = 32.0f;
// The jump parabola peaks kJumpHeight above its base after a quarter of a second.
constexpr float kJumpHeight = 3.0f;
constexpr float kJumpRate = 4.0f;
// The mouse may look further up than down; enemies aim both ways alike.
constexpr float kMaxPitch = 65.0f;
constexpr float kMinTurnPitch = -25.0f;
constexpr float kMinAimPitch = -65.0f;
// A level face that looks within 45 degrees of straight up is ground to stand on; any other
// is a wall.
constexpr float kFloorNormalMinY = 0.70710678f;
// How deep a cube's box may stand in the floor: one 60 Hz step of falling (0.53) and the dip
// of a tipping box (0.08). A cube landing deeper, after a long fall along a jump's parabola,
// is lifted back to it.
constexpr float kDeepestStand = 0.65f;

const glm::vec3 kXAxis{1.0f, 0.0f, 0.0f};
const glm::vec3 kYAxis{0.0f, 1.0f, 0.0f};
const glm::vec3 kZAxis{0.0f, 0.0f, 1.0f};

// The slide direction in the yaw frame, the rotation axis and the bottom edge the cube
// pivots about while tipping that way.
struct TumbleKind {
    glm::vec3 direction;
    glm::vec3 axis;
    glm::vec3 pivot;
};
const TumbleKind kLeft{{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {1.0f, -1.0f, 0.0f}};
const TumbleKind kRight{{-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, -1.0f, 0.0f}};
const TumbleKind kForward{{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 1.0f}};
const TumbleKind kBackward{{0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, -1.0f}};
const TumbleKind* const kTumbleKinds[] = {&kLeft, &kRight, &kForward, &kBackward};

// A reversed tumble carries the opposite axis, which is another row's axis, so the pivot
// follows the reversal to the opposite edge.
glm::vec3 pivotOf(const glm::vec3& axis) {
    for (const TumbleKind* kind : kTumbleKinds) {
        if (kind->axis == axis) {
            return kind->pivot;
        }
    }
    return glm::vec3(0.0f);
}

glm::mat4 rotation(float degrees, const glm::vec3& axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

glm::mat4 translation(const glm::vec3& offset) {
    return glm::translate(glm::mat4(1.0f), offset);
}

// Into [0, 360) by the floating remainder.
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped;
}

float clampPitch(float pitch, float lowest) {
    if (pitch > kMaxPitch) {
        return kMaxPitch;
    }
    if (pitch < lowest) {
        return lowest;
    }
    return pitch;
}

void startTumble(Player& cube, const TumbleKind& kind, float time) {
    const glm::vec3 direction =
        glm::vec3(rotation(cube.yaw, kYAxis) * glm::vec4(kind.direction, 0.0f));
    // One tumble at a time: a request during one changes nothing, not even the direction.
    if (cube.tumbling) {
        return;
    }
    cube.tumbling = true;
    cube.tumbleDirection = direction;
    // The axis stays in the yaw frame: the drawing rotates it with tumbleYaw.
    cube.tumbleAxis = kind.axis;
    cube.tumbleBeginTime = time;
    cube.tumbleStartPosition = cube.position;
    cube.tumbleYaw = cube.yaw;
}

}  // namespace

Player::Player(Material* material, InstanceList* instances, btCollisionWorld* collisionWorld,
               CubeBody cubeBody)
    : ModelInstance(&cubeAsset, material, instances, collisionWorld),
      body(cubeBody),
      yaw(arena.startYaw),
      position(arena.start) {
    transform = translation(position);
    const float half = kHalfExtent * body.size;
    auto box = std::make_unique<btBoxShape>(btVector3(half, half, half));
    box->setMargin(0.0f);
    createCollisionObject(std::move(box));
}

void Player::tumbleLeft(float time, float) {
    startTumble(*this, kLeft, time);
}
void Player::tumbleRight(float time, float) {
    startTumble(*this, kRight, time);
}
void Player::tumbleForward(float time, float) {
    startTumble(*this, kForward, time);
}
void Player::tumbleBackward(float time, float) {
    startTumble(*this, kBackward, time);
}

void Player::jump(float time, float dt) {
    if (jumping) {
        return;
    }
    jumpBeginTime = time;
    jumping = true;
    gameEvents.record(GameEventKind::Jump, role(), position);
    // Lifted by this frame's fall, which the update subtracts again when not grounded.
    jumpBaseHeight = position.y + kFallSpeed * dt;
}

void Player::shoot(float time, float) {
    if (!(time > lastShotTime + kShotInterval)) {
        return;
    }
    lastShotTime = time;
    gameEvents.record(GameEventKind::Shot, role(), position);
    // The bullet joins this player's list and collision world as it is made.
    instances->make<Bullet>(asset, material, instances, collisionWorld, this)
        .launch(yaw, pitch, position, tumbleAxis);
}

void Player::setAim(float newPitch, float newYaw) {
    pitch = newPitch;
    yaw = wrapDegrees(newYaw);
    pitch = clampPitch(pitch, kMinAimPitch);
}

void Player::turn(float dPitch, float dYaw) {
    pitch += dPitch;
    yaw = wrapDegrees(yaw - dYaw);
    pitch = clampPitch(pitch, kMinTurnPitch);
}

void Player::bounceBack() {
    // The tumble keeps its begin time, so it finishes on schedule, tipping back over the
    // opposite edge from where the cube is now.
    tumbleDirection = -tumbleDirection;
    tumbleAxis = -tumbleAxis;
    tumbleStartPosition = position;
    tumbleYaw = yaw;
}

void Player::update(float time, float dt) {
    if (jumping) {
        const float t = (time - jumpBeginTime) * kJumpRate - 1.0f;
        position.y = kJumpHeight * (1.0f - t * t) + jumpBaseHeight;
    }
    // Standing on the level ends a jump and holds the cube up for this frame.
    if (grounded) {
        jumping = false;
    } else {
        position.y -= kFallSpeed * dt;
    }

    if (tumbling && time > tumbleBeginTime + body.tumbleSeconds) {
        tumbling = false;
        rollAngles += 90.0f * tumbleAxis;
        // Drawn as a cube at rest from the frame the tumble ends. Keeping the previous
        // frame's matrix instead would apply the roll below on top of a matrix that
        // already holds it.
        transform = translation(position) * rotation(yaw, kYAxis);
    } else if (tumbling) {
        position += tumbleDirection * body.tumbleSpeed * dt;
        const float progress = (time - tumbleBeginTime) / body.tumbleSeconds * 90.0f;
        const glm::vec3 pivot = pivotOf(tumbleAxis) * body.size;
        // The drawn cube tips about the edge of its start cell at the current height, while
        // position slides linearly underneath.
        transform = translation({tumbleStartPosition.x, position.y, tumbleStartPosition.z}) *
                    rotation(tumbleYaw, kYAxis) * translation(pivot) *
                    rotation(progress, tumbleAxis) * translation(-pivot);
    } else {
        transform = translation(position) * rotation(yaw, kYAxis);
    }

    transform = transform * rotation(rollAngles.z, kZAxis) * rotation(rollAngles.y, kYAxis) *
                rotation(rollAngles.x, kXAxis);
    copyTransform(transform, *collisionObject);
    // The box already has its size; the drawing scales the model to match. The matrix that
    // the next contacts read then reaches as far down as the box does.
    if (body.size != 1.0f) {
        transform = glm::scale(transform, glm::vec3(body.size));
    }
    // Grounded means touching the level in this frame's dispatch; the next dispatch decides
    // again, about the box where it is now.
    grounded = false;
    contactPush = glm::vec3(0.0f);
    bounced = false;
}

void Player::onCollision(ModelInstance* other, const glm::vec3& pointOnSelf,
                         const glm::vec3& pointOnOther) {
    switch (other->role()) {
        case Role::Player:
        case Role::Enemy:
            bounceOff(pointOnOther - pointOnSelf);
            break;
        case Role::Bullet:
            if (other->firedBy(*this)) {
                return;
            }
            // Bullets only flag their victims; the scene update pass removes the enemy or ends
            // the game.
            takeHit(*other);
            break;
        // The pickup answers for itself, and only to the player.
        case Role::Pickup:
            break;
        case Role::Level: {
            // Without its face, the way out stands for it.
            const glm::vec3 wayOut = pointOnOther - pointOnSelf;
            const float length = glm::length(wayOut);
            touchLevel(pointOnSelf, pointOnOther, length > 0.0f ? wayOut / length : wayOut);
            break;
        }
        default:
            reportUnknownCollision();
            bounceOff(pointOnOther - pointOnSelf);
            break;
    }
}

void Player::onFaceContact(ModelInstance*, const glm::vec3& pointOnSelf,
                           const glm::vec3& pointOnOther, const glm::vec3& faceNormal) {
    touchLevel(pointOnSelf, pointOnOther, faceNormal);
}

void Player::touchLevel(const glm::vec3& pointOnSelf, const glm::vec3& pointOnOther,
                        const glm::vec3& faceNormal) {
    // Floor and wall are told apart by the face, not by the way out: where two triangles of
    // the floor meet, the shortest way out of one of them may run sideways, and where the
    // halves of a wall meet, up or down along the wall.
    if (faceNormal.y >= kFloorNormalMinY) {
        grounded = true;
        standOn(pointOnOther.y);
        return;
    }
    // A wall does not hold the cube up: grounded by it, a cube would hang on a wall in the
    // air, and a held jump key, restarting the jump each time the wall ended it, would climb
    // the wall and leave the arena over its top.
    const float depth = glm::dot(pointOnOther - pointOnSelf, faceNormal);
    // A way out along the face leads over one of its edges: onto the top of a block the cube
    // stands on, or across to the other half of the wall. The face it leads to answers.
    if (depth <= 0.0f) {
        return;
    }
    pushOut(depth * faceNormal);
    bounceOff(faceNormal);
}

void Player::standOn(float floorHeight) {
    // A landing jump ends where it touched: one more step along its parabola, as the update
    // would take before it sees the ground, carries a cube that fell from high up through
    // most of its own height.
    if (jumping) {
        gameEvents.record(GameEventKind::Landing, role(), position);
    }
    jumping = false;
    // The lowest point of the box as the last update placed it: its centre, less the vertical
    // reach of its three half axes.
    const float reach = kHalfExtent * (std::abs(transform[0][1]) + std::abs(transform[1][1]) +
                                       std::abs(transform[2][1]));
    const float depth = floorHeight - (transform[3][1] - reach);
    if (depth > kDeepestStand) {
        pushOut(glm::vec3(0.0f, depth - kDeepestStand, 0.0f));
    }
}

void Player::pushOut(const glm::vec3& wayOut) {
    const float depth = glm::length(wayOut);
    if (depth == 0.0f) {
        return;
    }
    const glm::vec3 normal = wayOut / depth;
    // Only what the pushes so far have not already covered along this direction: points of
    // one wall take the deepest, two walls of a corner add up.
    const float missing = depth - glm::dot(contactPush, normal);
    if (missing <= 0.0f) {
        return;
    }
    const glm::vec3 push = missing * normal;
    contactPush += push;
    position += push;
    // The tumbling box is drawn from its start cell; it moves out with the cube.
    tumbleStartPosition += push;
}

void Player::bounceOff(const glm::vec3& away) {
    // Once per placement of the box, and never back towards what it touches: a tumble
    // already heading away from the contact goes on.
    if (bounced || glm::dot(tumbleDirection, away) > 0.0f) {
        return;
    }
    bounced = true;
    bounceBack();
}
