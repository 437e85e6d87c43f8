#pragma once

class Program;

// The GPU side of one mesh: its three programs, their vertex arrays, its buffers and the
// draw parameters. Plain names rather than GL types, so the game logic can point at an
// asset without including OpenGL.
struct ModelGpuData {
    Program* program = nullptr;
    Program* contourProgram = nullptr;
    Program* depthProgram = nullptr;
    unsigned vao = 0;
    unsigned contourVao = 0;
    unsigned depthVao = 0;
    unsigned vertexBuffer = 0;
    unsigned normalBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned texCoordBuffer = 0;
    unsigned primitiveMode = 0;
    int firstIndex = 0;
    int indexCount = 0;
};

// Filled at start-up from the meshes of "Models/cube.model", "Models/world2.obj" and
// "Models/cow.obj"; scene objects point at them and never own them.
extern ModelGpuData cubeAsset;
extern ModelGpuData worldAsset;
extern ModelGpuData cowAsset;
