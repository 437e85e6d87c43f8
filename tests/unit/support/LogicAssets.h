#pragma once

#include "LevelModels.h"
#include "demo/DemoReplay.h"
#include "assets/Material.h"
#include "game/Level.h"
#include "game/SceneAssets.h"

// The start-up assets without a GL context, for startGame: the real level's triangles, built
// by the game's own call from the real model, and materials that are plain records in the
// game's colours (no logic test needs their textures). The headless replay's own, made once
// per test program; the models stay imported in start-up's order.
inline const SceneAssets& logicAssets() {
    return sceneAssetsWithoutGpu();
}
