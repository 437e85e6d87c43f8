#pragma once

#include <glm/vec3.hpp>

#include "LevelModels.h"
#include "assets/Material.h"
#include "game/Level.h"
#include "game/SceneAssets.h"

// The start-up assets without a GL context, for startGame: the real level's triangles, built
// by the game's own call from the real model, and materials that are plain records in the
// game's colours (no logic test needs their textures). Made once per test program; the
// models stay imported, the cube first and the level second, as after start-up.
inline const SceneAssets& logicAssets() {
    static Material level{nullptr, {192.0f, 158.0f, 233.0f}};
    static Material cow{nullptr, {255.0f, 255.0f, 255.0f}};
    static Material player{nullptr, {132.0f, 213.0f, 219.0f}};
    static Material enemy{nullptr, {255.0f, 153.0f, 153.0f}};
    static const SceneAssets assets = [] {
        importLevelModels();
        return SceneAssets{&level, &cow, &player, &enemy, levelTriangles()};
    }();
    return assets;
}
