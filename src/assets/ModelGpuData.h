#pragma once

// Which of the game's three models a scene object or particle is drawn with. The game logic
// only points at one of the records below; the renderer finds the model's programs, buffers
// and vertex arrays by its slot in the GPU assets, which the logic never includes.
struct ModelGpuData {
    enum Slot { Cube, Level, Cow };
    Slot slot = Cube;
};

// The cube (player, enemies, bullets, particles), the level and the cow.
extern ModelGpuData cubeAsset;
extern ModelGpuData worldAsset;
extern ModelGpuData cowAsset;
