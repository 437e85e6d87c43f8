#pragma once

#include <GL/glew.h>

// Each setup gives its asset three programs, four static buffers and one vertex array per
// program, from the mesh that the start-up sequence has just imported (entries 0, 1, 2).
// The cube's setup also makes the instancing programs, vertex arrays and buffers.
void setupCubeAsset();
void setupWorldAsset();
void setupCowAsset();

// Both read the cube's buffers plus the per-instance model matrices (and colours).
extern GLuint instancingVao;
extern GLuint instancedContourVao;
// One column-major matrix (64 bytes) and one 0-255 colour (12 bytes) per particle. They get
// their storage at the first upload and keep the last upload between frames.
extern GLuint instanceMatrixBuffer;
extern GLuint instanceColorBuffer;
