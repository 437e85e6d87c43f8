#pragma once

#include <string>

#include "demo/DemoFile.h"

struct SceneAssets;

// What start-up loads, without a GPU: the models imported in start-up's order (the level's
// collision triangles built from them) and materials that are plain records in the game's
// colours. Made once per process; the materials live until it ends.
const SceneAssets& sceneAssetsWithoutGpu();

// --replay FILE --no-window: the demo played on the game logic alone, with no window and no
// GL, as fast as it goes: a new game from `assets`, every frame, then the end line. The
// settings must already be the demo's (replaySettings). The game is ended afterwards, so
// nothing is left for the process's end.
std::string replayWithoutWindow(const Demo& demo, const SceneAssets& assets);
