#include "CellArena.h"
#include "FaceUv.h"
#include "Models.h"

// Terraces: a hillside of three floors, low in the south, middle, high along the north wall.
// Each floor is three units above the one below, a ledge a held jump and tumble climbs at any
// frame rate and from any side, while the low floor and the high one never meet: six units is
// more than a cube ever climbs (five and a half, its upper half catching the edge at the top
// of a jump), so from the bottom the way up always passes the middle. A promontory of the high
// floor reaches into the middle one and a shelf of the middle floor runs down each side, so every
// level has a lookout over the next one down. Columns too tall to climb from the high floor stand
// on each floor as cover, and the walls stand as far above the high floor. The player starts low in
// the south-west corner, looking up the hill.

namespace {

constexpr float kCell = 4.0f;
constexpr float kLow = 0.0f;
constexpr float kMiddle = 3.0f;
constexpr float kHigh = 6.0f;
constexpr float kWall = 13.0f;
constexpr float kUnitsPerTextureRepeat = 4.0f;
constexpr float kLongestFace = 24.0f;

// clang-format off
const CellPlan kPlan{
    kCell,
    {
        "#########################",
        "#hhhhhhhhhhhhhhhhhhhhhhh#",
        "#hhhhhhhhhhhhhhhhhhhhhhh#",
        "#hhhhhhhhhhhhhhhhhhhhhhh#",
        "#hhhh#hhhhhhhhhhhhh#hhhh#",
        "#hhhhhhhhhhhhhhhhhhhhhhh#",
        "#hhhhhhhhhhhhhhhhhhhhhhh#",
        "#hhhhhhhhhhhhhhhhhhhhhhh#",
        "#mmmmmmmmhhhhhhhmmmmmmmm#",
        "#mmmmmmmmhhhhhhhmmmmmmmm#",
        "#mmmmmmmmhhhhhhhmmmmmmmm#",
        "#mmmmmmmmmmmmmmmmmmmmmmm#",
        "#mmm#mmmmmmmmmmmmmmm#mmm#",
        "#mmmmmmmmmm###mmmmmmmmmm#",
        "#mmmmmmmmmmmmmmmmmmmmmmm#",
        "#mmmmmmmmmmmmmmmmmmmmmmm#",
        "#mmmmm.............mmmmm#",
        "#mmmmm.............mmmmm#",
        "#mmmmm..................#",
        "#.......................#",
        "#.......#.......#.......#",
        "#.......................#",
        "#.......................#",
        "#.......................#",
        "#########################",
    },
    {{'.', kLow}, {'m', kMiddle}, {'h', kHigh}, {'#', kWall}},
};
// clang-format on

}  // namespace

Mesh buildTerracesModel() {
    Mesh level("terraces");
    addCellPlan(level, kPlan, worldUv(kUnitsPerTextureRepeat), kLongestFace);
    return level;
}
