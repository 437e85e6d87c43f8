#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One model of the scene: its name (assets/ModelGpuData.h), which the logic and the renderer
// find it by, and its file.
struct SceneModel {
    std::string_view name;
    std::string file;
};

// The scene's models in the order every start-up imports them, with or without a GPU: the
// cube, the arena's level (Arena::modelFile), the cow, then the shape of each enemy kind that
// has one of its own ("Models/NAME.obj", its row's model), in the order of the kinds.
std::vector<SceneModel> sceneModels();

// The one path that loads them: imports each model of sceneModels() in turn, calling
// `imported` with its name right after each, for what is made of it before the next is read
// (so that a broken file is reported at the same point every time). Throws DataError as
// importModel does.
void importSceneModels(const std::function<void(std::string_view name)>& imported = {});
