#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "FaceUv.h"
#include "Models.h"

// Night court: a round floor inside a high round wall, a tower in the middle too tall to
// climb, four low plinths a jump climbs (height to shoot from, in the dark) on the axes, and
// eight slim pillars towards the wall. The arena is played with no ambient light: only the
// lamp that follows the player lights it, so the shapes matter more than their number and the
// model stays light. The floor is cut into rings and sectors so that its collision triangles
// stay of a sensible size.

namespace {

constexpr int kSectors = 24;
constexpr float kTowerRadius = 6.0f;
constexpr float kTowerHeight = 16.0f;
// The floor's rings, from the tower's foot out to the wall.
constexpr float kRingRadii[] = {kTowerRadius, 14.0f, 24.0f, 34.0f, 44.0f};
constexpr float kWallRadius = 44.0f;
constexpr float kWallThickness = 2.0f;
constexpr float kWallHeight = 8.0f;
constexpr float kPlinthDistance = 22.0f;
constexpr float kPlinthHalfSize = 3.0f;
constexpr float kPlinthHeight = 2.0f;
constexpr float kPillarDistance = 34.0f;
constexpr float kPillarHalfSize = 1.0f;
constexpr float kPillarHeight = 8.0f;
constexpr float kUnitsPerTextureRepeat = 4.0f;

glm::vec3 onCircle(float radius, int sector, float height) {
    const float angle = glm::radians(360.0f * static_cast<float>(sector) / kSectors);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

void addFloor(Mesh& level, const UvMapping& uv) {
    constexpr int kRings = static_cast<int>(std::size(kRingRadii)) - 1;
    for (int ring = 0; ring < kRings; ++ring) {
        for (int s = 0; s < kSectors; ++s) {
            const float r0 = kRingRadii[ring];
            const float r1 = kRingRadii[ring + 1];
            level.addFace({onCircle(r0, s, 0), onCircle(r1, s, 0), onCircle(r1, s + 1, 0),
                           onCircle(r0, s + 1, 0)},
                          onCircle((r0 + r1) * 0.5f, s, -1.0f), uv);
        }
    }
}

// The inner face and the top of each wall segment; like the meadow's walls it has no outer
// face, so the camera sees through it from outside.
void addWall(Mesh& level, const UvMapping& uv) {
    const float a = kWallRadius;
    const float o = kWallRadius + kWallThickness;
    const float h = kWallHeight;
    for (int s = 0; s < kSectors; ++s) {
        level.addFace(
            {onCircle(a, s, 0), onCircle(a, s + 1, 0), onCircle(a, s + 1, h), onCircle(a, s, h)},
            onCircle(o, s, h * 0.5f), uv);
        level.addFace(
            {onCircle(a, s, h), onCircle(o, s, h), onCircle(o, s + 1, h), onCircle(a, s + 1, h)},
            onCircle((a + o) * 0.5f, s, 0.0f), uv);
    }
}

// The tower's sides stand on the floor's inner ring, corner for corner.
void addTower(Mesh& level, const UvMapping& uv) {
    std::vector<glm::vec3> foot;
    std::vector<glm::vec3> top;
    for (int s = 0; s < kSectors; ++s) {
        foot.push_back(onCircle(kTowerRadius, s, 0));
        top.push_back(onCircle(kTowerRadius, s, kTowerHeight));
    }
    const glm::vec3 inside(0.0f, kTowerHeight * 0.5f, 0.0f);
    for (int s = 0; s < kSectors; ++s) {
        const int n = (s + 1) % kSectors;
        level.addFace({foot[s], foot[n], top[n], top[s]}, inside, uv);
    }
    level.addFace(top, inside, uv);
}

void addBlocks(Mesh& level, const UvMapping& uv) {
    for (int quarter = 0; quarter < 4; ++quarter) {
        const glm::vec3 plinth = onCircle(kPlinthDistance, quarter * kSectors / 4, 0.0f);
        level.addBox(plinth - glm::vec3(kPlinthHalfSize, 0, kPlinthHalfSize),
                     plinth + glm::vec3(kPlinthHalfSize, kPlinthHeight, kPlinthHalfSize), uv,
                     false);
    }
    // Between the axes, so that the plinths' lines of fire and the spawn grounds stay open.
    for (int eighth = 0; eighth < 8; ++eighth) {
        const float angle = glm::radians(22.5f + 45.0f * static_cast<float>(eighth));
        const glm::vec3 pillar(kPillarDistance * std::cos(angle), 0.0f,
                               kPillarDistance * std::sin(angle));
        level.addBox(pillar - glm::vec3(kPillarHalfSize, 0, kPillarHalfSize),
                     pillar + glm::vec3(kPillarHalfSize, kPillarHeight, kPillarHalfSize), uv,
                     false);
    }
}

}  // namespace

Mesh buildNightCourtModel() {
    Mesh level("night-court");
    const UvMapping uv = worldUv(kUnitsPerTextureRepeat);
    // The game draws the faces in this order, and a software renderer shades a pixel again for
    // every face drawn over it: what hides most comes first, the floor, which hides nothing,
    // after it, and the outer wall, which only the sky lies behind, last.
    addTower(level, uv);
    addBlocks(level, uv);
    addFloor(level, uv);
    addWall(level, uv);
    return level;
}
