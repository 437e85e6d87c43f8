/*
 * Replays a whole demo without a window and returns the game's end line. The scene assets carry
 * materials with a null first member and the level's triangles, and the frames run through a
 * DemoPlayer that has no live controls.
 */
#include "demo/DemoReplay.h"

#include "assets/Material.h"
#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "demo/DemoPlayer.h"
#include "demo/SceneHash.h"
#include "game/Arena.h"
#include "game/Level.h"
#include "game/SceneAssets.h"
#include "game/SceneModels.h"
#include "play/Game.h"

const SceneAssets& sceneAssetsWithoutGpu() {
    // Nothing is drawn, but particles keep the material of the object they came from.
    static Material level{nullptr, arena.color};
    static Material cow{nullptr, kCowColor};
    static Material player{nullptr, kPlayerColor};
    static Material enemy{nullptr, kEnemyColor};
    // Runs on the first call only; later calls return the same assets without importing again.
    static const SceneAssets assets = [] {
        releaseModels();
        SceneAssets loaded{&level, &cow, &player, &enemy, nullptr};
        importSceneModels([&](std::string_view name) {
            if (name == kLevelModel) {
                loaded.levelTriangles = levelTriangles();
            }
        });
        return loaded;
    }();
    return assets;
}

std::string replayWithoutWindow(const Demo& demo, const SceneAssets& assets) {
    // Comes before startGame so that the game begins from the recorded seed.
    fixGameSeed(demo.header.seed);
    startGame(assets);
    DemoPlayer playback(demo.frames);
    playback.playToEnd();
    const std::string endLine = gameEndLine("Replay", playback.frameCount());
    endGame();
    return endLine;
}
