#pragma once

// Which of the game's models a scene object or particle is drawn with. The game logic
// only points at one of the records below; the renderer finds the model's programs, buffers
// and vertex arrays by its slot in the GPU assets, which the logic never includes.
struct ModelGpuData {
    enum Slot { Cube, Level, Cow, Heavy, Runner };
    Slot slot = Cube;
};

// The cube (player, enemies, bullets, particles), the level and the cow.
extern ModelGpuData cubeAsset;
extern ModelGpuData worldAsset;
extern ModelGpuData cowAsset;
// The heavy and the runner enemies, told apart from the cube by their shape.
extern ModelGpuData heavyAsset;
extern ModelGpuData runnerAsset;
