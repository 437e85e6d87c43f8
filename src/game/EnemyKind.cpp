#include "game/EnemyKind.h"

#include "assets/ModelGpuData.h"

namespace {

// The heavy is half again as large as the player and tumbles at two thirds the speed; the
// runner is three quarters the size and tumbles a third faster. Both tumble 1.92 units,
// like every cube. The colours differ in lightness as well as hue: the heavy is a dark
// crimson, the runner a pale yellow, the classic enemy the pink between them. Each has a
// shape of its own as well (an armoured cube, an eight-sided prism), drawn with the cube's
// programs.
const EnemyKind kKinds[kEnemyKindCount] = {
    {"classic",
     1,
     1.0f,
     0.16f,
     12.0f,
     500,
     1.0f,
     100,
     1,
     kCubeModel,
     {255.0f, 153.0f, 153.0f},
     {255.0f, 153.0f, 153.0f}},
    {"heavy",
     3,
     1.5f,
     0.24f,
     8.0f,
     700,
     1.25f,
     300,
     3,
     "heavy",
     {170.0f, 40.0f, 70.0f},
     {90.0f, 20.0f, 40.0f}},
    {"runner",
     1,
     0.75f,
     0.12f,
     16.0f,
     350,
     0.6f,
     150,
     1,
     "runner",
     {255.0f, 236.0f, 140.0f},
     {255.0f, 236.0f, 140.0f}},
};

}  // namespace

const EnemyKind& enemyKind(EnemyKindId id) {
    return kKinds[static_cast<int>(id)];
}
