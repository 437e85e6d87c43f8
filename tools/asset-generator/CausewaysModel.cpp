#include "CellArena.h"
#include "FaceUv.h"
#include "Models.h"

// Causeways: five islands (one in each corner, one in the middle) joined by raised paths one
// cell wide, six and a half units over a low walled floor: more than a cube climbs. Crossing
// in the open is quick but exposed; a cube knocked or steered off a path lands unhurt on the
// floor and has to find a step (half way up: a jump from the floor and a jump again onto the
// path) to climb back. Every island
// and every long path has a step on the floor beside it. The player starts on the south-west
// island.

namespace {

constexpr float kCell = 4.0f;
constexpr float kFloor = 0.0f;
constexpr float kStep = 3.25f;
constexpr float kRaised = 6.5f;
constexpr float kWall = 13.0f;
constexpr float kUnitsPerTextureRepeat = 4.0f;
constexpr float kLongestFace = 8.0f;

const CellPlan kPlan{
    kCell,
    {
        "#########################", "#.......................#", "#.oooo.............oooo.#",
        "#soooo......ooooooooooo.#", "#.oooo......o......oooo.#", "#.oooo......o.....soooo.#",
        "#..o........o...........#", "#..o........o...........#", "#..os.......o...........#",
        "#..o........o...........#", "#..o......ooooos........#", "#..o......ooooo.........#",
        "#..ooooooooooooooooooo..#", "#.........ooooo......o..#", "#........sooooo......o..#",
        "#...........o........o..#", "#...........o.......so..#", "#...........o........o..#",
        "#...........o........o..#", "#.oooos.....o......oooo.#", "#.oooo......o......oooo.#",
        "#.ooooooooooo......oooos#", "#.oooo.............oooo.#", "#.......................#",
        "#########################",
    },
    {{'.', kFloor}, {'s', kStep}, {'o', kRaised}, {'#', kWall}},
};

}  // namespace

Mesh buildCausewaysModel() {
    Mesh level("causeways");
    addCellPlan(level, kPlan, worldUv(kUnitsPerTextureRepeat), kLongestFace);
    return level;
}
