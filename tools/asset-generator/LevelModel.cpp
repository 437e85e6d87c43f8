#include "FaceUv.h"
#include "Models.h"

// The arena, in model space with the floor at y = 0 (the game lowers the whole level by one
// unit, so a cube of half size 1 rests with its centre at world height 0).
//
// Play happens inside a square of 120 units walled on all sides. The player starts above
// (-40, 40) and enemies drop in anywhere over -47..46 on both axes, so both areas stay open;
// the obstacles give cover (pillars), something to jump over (low walls) and something to jump
// onto (platforms). A jump lifts a cube 3 units, so everything meant to be climbed is at most
// 2 high and the boundary walls, at 6, are not.

namespace {

// The floor reaches past the walls: the camera trails ten units behind the player and can
// leave the arena when the player backs against a wall, and should still see ground there.
constexpr float kFloorHalfExtent = 72.0f;
constexpr float kFloorCell = 8.0f;
constexpr float kArenaHalfExtent = 60.0f;
constexpr float kWallThickness = 2.0f;
constexpr float kWallHeight = 6.0f;
// One repeat of the surface texture per four units, a bit more than a cube's width.
constexpr float kUnitsPerTextureRepeat = 4.0f;

struct Obstacle {
    glm::vec3 min;
    glm::vec3 max;
};

// Closed boxes standing on the floor (no bottom face).
const Obstacle kObstacles[] = {
    // The central platform, two high, with a one-high step on its east side. The cow floats
    // above it.
    {{-8, 0, -8}, {8, 2, 8}},
    {{8, 0, -3}, {12, 1, 3}},
    // Four pillars, too high to jump: cover from enemy fire.
    {{22.5f, 0, 22.5f}, {25.5f, 5, 25.5f}},
    {{-25.5f, 0, 22.5f}, {-22.5f, 5, 25.5f}},
    {{22.5f, 0, -25.5f}, {25.5f, 5, -22.5f}},
    {{-25.5f, 0, -25.5f}, {-22.5f, 5, -22.5f}},
    // Four low walls, one and a half high, across the axes between platform and boundary.
    {{36, 0, -10}, {37, 1.5f, 10}},
    {{-37, 0, -10}, {-36, 1.5f, 10}},
    {{-10, 0, 36}, {10, 1.5f, 37}},
    {{-10, 0, -37}, {10, 1.5f, -36}},
    // A raised corner platform, one and a half high, in the quarter opposite the start.
    {{40, 0, -52}, {52, 1.5f, -40}},
};

void addFloor(Mesh& level, const UvMapping& uv) {
    // Cells rather than one huge quad keep the collision triangles of a sensible size.
    for (float x = -kFloorHalfExtent; x < kFloorHalfExtent; x += kFloorCell) {
        for (float z = -kFloorHalfExtent; z < kFloorHalfExtent; z += kFloorCell) {
            const float x1 = x + kFloorCell;
            const float z1 = z + kFloorCell;
            level.addFace({{x, 0, z}, {x1, 0, z}, {x1, 0, z1}, {x, 0, z1}},
                          {x + kFloorCell * 0.5f, -1.0f, z + kFloorCell * 0.5f}, uv);
        }
    }
}

// The boundary walls have only their inner faces and their tops. With back faces culled, the
// camera sees straight through a wall from outside, so a player backed against a wall stays
// in view. The light always stands inside the arena, so the missing outer faces never had a
// shadow to cast on anything in play.
void addBoundaryWalls(Mesh& level, const UvMapping& uv) {
    const float a = kArenaHalfExtent;
    const float o = kArenaHalfExtent + kWallThickness;
    const float h = kWallHeight;
    for (const float side : {-1.0f, 1.0f}) {
        // Inner faces on x = ±a and z = ±a, each facing the centre.
        level.addFace({{side * a, 0, -a}, {side * a, 0, a}, {side * a, h, a}, {side * a, h, -a}},
                      {side * o, h * 0.5f, 0}, uv);
        level.addFace({{-a, 0, side * a}, {a, 0, side * a}, {a, h, side * a}, {-a, h, side * a}},
                      {0, h * 0.5f, side * o}, uv);
        // Tops: the z walls run the full width, the x walls fit between them without overlap.
        level.addFace({{-o, h, side * a}, {o, h, side * a}, {o, h, side * o}, {-o, h, side * o}},
                      {0, 0, side * (a + o) * 0.5f}, uv);
        level.addFace({{side * a, h, -a}, {side * o, h, -a}, {side * o, h, a}, {side * a, h, a}},
                      {side * (a + o) * 0.5f, 0, 0}, uv);
    }
}

}  // namespace

Mesh buildLevelModel() {
    Mesh level("meadow");
    const UvMapping uv = worldUv(kUnitsPerTextureRepeat);
    addFloor(level, uv);
    addBoundaryWalls(level, uv);
    for (const Obstacle& obstacle : kObstacles) {
        level.addBox(obstacle.min, obstacle.max, uv, false);
    }
    return level;
}
