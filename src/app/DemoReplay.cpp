/*
 * Runs a whole demo on the game logic without drawing, from startGame to endGame, and returns its
 * end line.
 */
#include "app/DemoReplay.h"

#include "app/DemoPlayer.h"
#include "app/Game.h"
#include "app/SceneHash.h"
#include "assets/AssetPath.h"
#include "assets/Material.h"
#include "assets/ModelImport.h"
#include "game/Level.h"
#include "game/SceneAssets.h"

const SceneAssets& sceneAssetsWithoutGpu() {
    // Nothing is drawn, but particles keep the material of the object they came from.
    static Material level{nullptr, {192.0f, 158.0f, 233.0f}};
    static Material cow{nullptr, {255.0f, 255.0f, 255.0f}};
    static Material player{nullptr, {132.0f, 213.0f, 219.0f}};
    static Material enemy{nullptr, {255.0f, 153.0f, 153.0f}};
    // Built on the first call and shared by later ones. The materials are static because the
    // assets keep their addresses.
    static const SceneAssets assets = [] {
        releaseModels();
        importModel(assetPath("Models/cube.model"));
        importModel(assetPath("Models/world2.obj"));
        // levelTriangles() is called before the cow's import, so the cow is not yet loaded when
        // the triangles are gathered.
        SceneAssets loaded{&level, &cow, &player, &enemy, levelTriangles()};
        importModel(assetPath("Models/cow.obj"));
        return loaded;
    }();
    return assets;
}

std::string replayWithoutWindow(const Demo& demo, const SceneAssets& assets) {
    startGame(assets);
    DemoPlayer playback(demo.frames);
    playback.playToEnd();
    // Taken before endGame, while the played game still stands.
    const std::string endLine = gameEndLine("Replay", playback.frameCount());
    endGame();
    return endLine;
}
