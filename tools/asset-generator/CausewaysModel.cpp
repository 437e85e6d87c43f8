#include "CellArena.h"
#include "FaceUv.h"
#include "Models.h"

// Causeways: five islands (one in each corner, one in the middle) joined by raised paths one
// cell wide in a pinwheel, six and a half units over a low walled floor: more than a cube
// climbs. Crossing in the open is quick but exposed; a cube knocked or steered off a path
// lands unhurt on the floor and has to find a step (half way up: a jump from the floor and a
// jump again onto the path) to climb back. Every island and every long path has a step on the
// floor beside it. The player starts on the south-west island. The corner islands stand
// against the walls, and every stretch of floor between two rising faces is at least two cells
// wide: in a gap of one cell (four units) between a wall and an island, a cube that fell or
// jumped in was found pressed up to 0.7 units into the wall.

namespace {

constexpr float kCell = 4.0f;
constexpr float kFloor = 0.0f;
constexpr float kStep = 3.25f;
constexpr float kRaised = 6.5f;
constexpr float kWall = 13.0f;
constexpr float kUnitsPerTextureRepeat = 4.0f;
constexpr float kLongestFace = 24.0f;

// clang-format off
const CellPlan kPlan{
    kCell,
    {
        "#########################",
        "#oooo...............oooo#",
        "#oooo...............oooo#",
        "#oooooooooooo.......oooo#",
        "#oooos..s...o......soooo#",
        "#...........o........o..#",
        "#...........os.......o..#",
        "#...........o........o..#",
        "#...........o.......so..#",
        "#...........o........o..#",
        "#.........ooooo......o..#",
        "#........sooooo......o..#",
        "#..ooooooooooooooooooo..#",
        "#..o......ooooos........#",
        "#..o......ooooo.........#",
        "#..o........o...........#",
        "#..os.......o...........#",
        "#..o........o...........#",
        "#..o.......so...........#",
        "#..o........o...........#",
        "#oooos......o...s..soooo#",
        "#oooo.......oooooooooooo#",
        "#oooo...............oooo#",
        "#oooo...............oooo#",
        "#########################",
    },
    {{'.', kFloor}, {'s', kStep}, {'o', kRaised}, {'#', kWall}},
};
// clang-format on

}  // namespace

Mesh buildCausewaysModel() {
    Mesh level("causeways");
    addCellPlan(level, kPlan, worldUv(kUnitsPerTextureRepeat), kLongestFace);
    return level;
}
