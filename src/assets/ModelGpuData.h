#pragma once

#include <string_view>

// Which of the game's models a scene object or particle is drawn with, by the model's name.
// The game logic only points at one of these records; the renderer finds the model's
// programs, buffers and vertex arrays by the name in the GPU assets, which the logic never
// includes.
struct ModelGpuData {
    std::string_view name;
};

// The names of the models every scene has: the cube (player, enemies, bullets, particles), the
// arena's level and the cow. An enemy kind with a shape of its own names it in its row.
inline constexpr std::string_view kCubeModel = "cube";
inline constexpr std::string_view kLevelModel = "level";
inline constexpr std::string_view kCowModel = "cow";

extern ModelGpuData cubeAsset;
extern ModelGpuData worldAsset;
extern ModelGpuData cowAsset;

// The record of the model named `name`, the same one every time it is asked for.
ModelGpuData& modelNamed(std::string_view name);
