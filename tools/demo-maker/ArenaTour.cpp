#include "ArenaTour.h"

#include <algorithm>
#include <cmath>

#include "game/Arena.h"
#include "game/Player.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;
constexpr double kPixelsPerDegree = 10.0;
// The most the player turns in one frame, so the view swings like a hand on a mouse.
constexpr double kLargestTurnPixels = 60.0;
// Tumbling forwards only when the way ahead lies within this many degrees of the heading.
constexpr double kAheadDegrees = 30.0;
// A place is reached within this many units; one not come closer to for this long is skipped.
constexpr float kThere = 3.0f;
constexpr double kGiveUpSeconds = 6.0;
// How many lattice points ahead the player steers at: far enough to cut corners smoothly,
// near enough not to cut them through a wall.
constexpr int kLookAhead = 2;
// A rise the player jumps for.
constexpr float kClimb = 0.5f;

double wrapDegrees(double degrees) {
    return std::fmod(degrees + 540.0, 360.0) - 180.0;
}

}  // namespace

ArenaTour::ArenaTour(const Arena& arena)
    : model(arena.modelFile), probe(model.mesh(), arena.modelPlace), survey(probe), walk(survey) {
    places.push_back({arena.start.x, arena.start.z});
    for (const SpawnArea& area : arena.spawnAreas) {
        places.push_back({(area.minX + area.maxX) * 0.5f, (area.minZ + area.maxZ) * 0.5f});
    }
    for (const glm::vec2& where : places) {
        ways.push_back(walk.waysTo(survey.nearest(where)));
    }
    lastKnown = survey.nearest(places.front());
}

glm::ivec2 ArenaTour::whereThePlayerIs() {
    const glm::ivec2 at = survey.nearest({player->position.x, player->position.z});
    // On an edge or in a jump's arc the nearest point may have no room; the nearest one with
    // a way on, or the last one the player stood at, stands in.
    for (int ring = 0; ring <= 2; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dz = -ring; dz <= ring; ++dz) {
                const glm::ivec2 p = at + glm::ivec2(dx, dz);
                if (survey.contains(p) && ways[place][survey.indexOf(p)]) {
                    lastKnown = p;
                    return p;
                }
            }
        }
    }
    return lastKnown;
}

void ArenaTour::moveOn(double playTime) {
    place = (place + 1) % places.size();
    closest = 1.0e9f;
    closestSince = playTime;
}

ArenaTour::Step ArenaTour::next(double playTime) {
    const glm::vec2 here(player->position.x, player->position.z);
    const float distance = glm::length(places[place] - here);
    if (distance < kThere) {
        ++reached;
        moveOn(playTime);
    } else if (playTime - closestSince > kGiveUpSeconds) {
        moveOn(playTime);
    } else if (distance < closest - 1.0f) {
        closest = distance;
        closestSince = playTime;
    }
    const glm::ivec2 standing = whereThePlayerIs();
    glm::ivec2 ahead = standing;
    const std::optional<float> ground = survey.standing(ahead);
    bool climbs = false;
    for (int i = 0; i < kLookAhead; ++i) {
        const std::optional<glm::ivec2> step = ways[place][survey.indexOf(ahead)];
        if (!step) {
            break;
        }
        ahead = *step;
        const std::optional<float> there = survey.standing(ahead);
        climbs = climbs || (ground && there && *there > *ground + kClimb);
    }
    const glm::vec2 target = ahead == standing ? places[place] : survey.placeOf(ahead);
    const glm::vec2 d = target - here;
    const double yaw = std::atan2(d.x, d.y) * kDegreesPerRadian;
    const double turn = wrapDegrees(yaw - player->yaw);
    const auto pixels = [](double travel) {
        return std::round(std::clamp(travel, -kLargestTurnPixels, kLargestTurnPixels));
    };
    Step step;
    step.cursorTravel = {pixels(-turn * kPixelsPerDegree),
                         pixels(-player->pitch * kPixelsPerDegree)};
    step.forwards = std::abs(turn) < kAheadDegrees;
    step.climbs = climbs;
    return step;
}
