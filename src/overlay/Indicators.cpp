/*
 * Works out the marks at the screen's edges that point to enemies and pickups out of view and warn
 * of shots about to pass close to the player. currentIndicatorScene copies what is needed from the
 * global player and instance list; indicators then turns that scene and a camera into arrows and
 * edge flashes, using screenPlace to project and edgeArrow to find the spot on the border.
 * keepArrowsClear works on finished arrows, sliding them out of given boxes. Apart from
 * currentIndicatorScene, the functions work from their arguments alone.
 */
#include "overlay/Indicators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "game/Bullet.h"
#include "game/InstanceList.h"
#include "game/Player.h"

namespace {

// A point closer than this to the eye's plane has no usable screen position.
constexpr float kSmallestDepth = 1e-4f;

// A direction too short to read points down, the way to the region behind the player.
glm::vec2 readableDirection(glm::vec2 direction) {
    // A point projected to the very centre of the screen ends up here too, and so also points
    // down.
    const float length = glm::length(direction);
    return length > 1e-6f ? direction / length : glm::vec2(0.0f, 1.0f);
}

int edgeIndex(ScreenEdge edge) {
    return static_cast<int>(edge);
}

}  // namespace

ScreenPlace screenPlace(const glm::mat4& camera, glm::vec2 screenSize, const glm::vec3& world) {
    const glm::vec4 clip = camera * glm::vec4(world, 1.0f);
    // The lower bound keeps the division finite for a point in the eye's plane.
    const float depth = std::max(std::abs(clip.w), kSmallestDepth);
    // Dividing by the depth's size, not its sign, keeps a point behind the eye on its own
    // side instead of mirroring it through the centre.
    const glm::vec2 ndc{clip.x / depth, clip.y / depth};
    ScreenPlace place;
    // The test on w is needed because the division above dropped its sign: a point straight behind
    // the eye also lands within -1 to 1.
    place.inView = clip.w > kSmallestDepth && std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f;
    // Screen y grows downwards.
    place.direction =
        readableDirection({ndc.x * screenSize.x * 0.5f, -ndc.y * screenSize.y * 0.5f});
    return place;
}

// Follows the direction from the screen's centre to the border of the screen shrunk by `inset`. On
// a 1600 by 900 screen with inset 50 the half size is 750 by 400; direction (0.6, 0.8) reaches the
// side after 1250 and the bottom after 500, so the arrow sits on the bottom edge at (1100, 850).
EdgeArrow edgeArrow(glm::vec2 screenSize, glm::vec2 direction, float inset) {
    const glm::vec2 d = readableDirection(direction);
    // An inset larger than half the screen gives zero rather than a negative size, which puts the
    // arrow at the centre on that axis.
    const glm::vec2 half = glm::max(screenSize * 0.5f - glm::vec2(inset), glm::vec2(0.0f));
    // A direction along one axis never meets the edges of the other. readableDirection never
    // returns zero, so at least one of the two distances is finite.
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const float toSide = d.x != 0.0f ? half.x / std::abs(d.x) : kNever;
    const float toTopOrBottom = d.y != 0.0f ? half.y / std::abs(d.y) : kNever;
    EdgeArrow arrow;
    arrow.direction = d;
    if (toSide < toTopOrBottom) {
        arrow.edge = d.x < 0.0f ? ScreenEdge::Left : ScreenEdge::Right;
    } else {
        arrow.edge = d.y < 0.0f ? ScreenEdge::Top : ScreenEdge::Bottom;
    }
    arrow.position = screenSize * 0.5f + d * std::min(toSide, toTopOrBottom);
    return arrow;
}

// Finds the moment within the next kThreatSeconds when the shot is nearest the target, taken as
// standing still, and compares the distance then. A shot 10 away coming straight on at 20 is
// nearest after 200 / 400 = 0.5 seconds, if the limit allows that long. One flying away clamps to
// 0, so its present distance decides.
bool threatens(const glm::vec3& position, const glm::vec3& velocity, const glm::vec3& target) {
    const glm::vec3 away = position - target;
    const float speedSquared = glm::dot(velocity, velocity);
    const float closestAt =
        speedSquared > 0.0f
            ? std::clamp(-glm::dot(away, velocity) / speedSquared, 0.0f, kThreatSeconds)
            : 0.0f;
    return glm::length(away + velocity * closestAt) <= kThreatDistance;
}

// Counts shots, not marks: several from one shooter may share a single arrow in indicators.
int threatCount(const IndicatorScene& scene) {
    return static_cast<int>(std::count_if(scene.hostileShots.begin(), scene.hostileShots.end(),
                                          [&](const IndicatorScene::Shot& shot) {
                                              return threatens(shot.position, shot.velocity,
                                                               scene.player);
                                          }));
}

Indicators indicators(const IndicatorScene& scene, const glm::mat4& camera, glm::vec2 screenSize,
                      float inset) {
    Indicators result;
    // The arrow of each enemy out of view, by the enemy's place in the scene.
    std::vector<int> arrowOf(scene.enemies.size(), -1);
    // Enemies go first because the shots below look up their arrows. Arrows are only ever
    // appended, so the stored indices stay right.
    for (std::size_t i = 0; i < scene.enemies.size(); ++i) {
        const ScreenPlace place = screenPlace(camera, screenSize, scene.enemies[i].position);
        if (!place.inView) {
            arrowOf[i] = static_cast<int>(result.arrows.size());
            result.arrows.push_back(edgeArrow(screenSize, place.direction, inset));
        }
    }
    for (const IndicatorScene::Shot& shot : scene.hostileShots) {
        if (!threatens(shot.position, shot.velocity, scene.player)) {
            continue;
        }
        const auto shooter = std::find_if(
            scene.enemies.begin(), scene.enemies.end(),
            [&](const IndicatorScene::Enemy& enemy) { return enemy.serial == shot.shooter; });
        // Stays -1 both for a shooter in view and for one no longer in the scene; the shot then
        // gets a mark of its own.
        const int shooterArrow =
            shooter != scene.enemies.end() ? arrowOf[shooter - scene.enemies.begin()] : -1;
        if (shooterArrow >= 0) {
            result.arrows[static_cast<std::size_t>(shooterArrow)].threat = true;
            continue;
        }
        const ScreenPlace place = screenPlace(camera, screenSize, shot.position);
        // For a shot in view only the edge is used, to choose which side flashes.
        EdgeArrow arrow = edgeArrow(screenSize, place.direction, inset);
        if (place.inView) {
            result.flashes[static_cast<std::size_t>(edgeIndex(arrow.edge))] = true;
        } else {
            arrow.threat = true;
            result.arrows.push_back(arrow);
        }
    }
    for (const glm::vec3& pickup : scene.pickups) {
        const ScreenPlace place = screenPlace(camera, screenSize, pickup);
        if (!place.inView) {
            result.arrows.push_back(edgeArrow(screenSize, place.direction, inset));
            result.arrows.back().pickup = true;
        }
    }
    return result;
}

namespace {

// Strict comparisons: a point on the border is outside, so an arrow just moved to a box's border
// is not moved again for that box.
bool inside(glm::vec2 point, const ScreenBox& box) {
    return point.x > box.min.x && point.x < box.max.x && point.y > box.min.y && point.y < box.max.y;
}

// The way out of `box` along one axis: to the nearer end that still lies on the screen,
// `screenEnd` being the screen's extent along that axis.
float outOf(float at, float low, float high, float screenEnd) {
    const bool lowFits = low >= 0.0f;
    const bool highFits = high <= screenEnd;
    // With both ends on the screen the nearer wins: at 95 in a box from 80 to 140 the way out is
    // 80. If low were -10, it would be 140 despite the longer way.
    if (lowFits && (!highFits || at - low < high - at)) {
        return low;
    }
    return high;
}

}  // namespace

void keepArrowsClear(std::vector<EdgeArrow>& arrows, const std::vector<ScreenBox>& boxes,
                     float clearance, glm::vec2 screenSize) {
    for (EdgeArrow& arrow : arrows) {
        // Twice over, for a move out of one box into another.
        for (int pass = 0; pass < 2; ++pass) {
            for (const ScreenBox& box : boxes) {
                // Growing the box by the clearance lets an arrow be tested and placed as a bare
                // point.
                const ScreenBox grown{box.min - clearance, box.max + clearance};
                if (!inside(arrow.position, grown)) {
                    continue;
                }
                // An arrow moves only along its own edge, so it keeps its distance from the
                // border.
                if (arrow.edge == ScreenEdge::Left || arrow.edge == ScreenEdge::Right) {
                    arrow.position.y =
                        outOf(arrow.position.y, grown.min.y, grown.max.y, screenSize.y);
                } else {
                    arrow.position.x =
                        outOf(arrow.position.x, grown.min.x, grown.max.x, screenSize.x);
                }
            }
        }
    }
}

IndicatorScene currentIndicatorScene() {
    IndicatorScene scene;
    // Without a player the scene stays empty, and indicators makes no marks from it.
    if (player == nullptr) {
        return scene;
    }
    scene.player = player->getPosition();
    for (const ModelInstance* object : instanceList) {
        if (object->role() == Role::Enemy) {
            scene.enemies.push_back({object->serial(), object->getPosition()});
        } else if (object->role() == Role::Pickup) {
            // The player's own shots are left out; those of anyone else count as hostile.
            scene.pickups.push_back(object->getPosition());
        } else if (object->role() == Role::Bullet && !object->firedBy(*player)) {
            // The cast relies on the role just tested.
            const auto& shot = static_cast<const Bullet&>(*object);
            // The shooter is kept as a serial number, not a pointer, so a shot may outlast its
            // shooter: the search in indicators then simply finds no match.
            scene.hostileShots.push_back(
                {shot.shooterSerial, shot.position, shot.direction * shot.speed});
        }
    }
    return scene;
}
