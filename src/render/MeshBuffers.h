#pragma once

#include <string_view>

#include <optional>

#include <GL/glew.h>

#include "assets/GlName.h"
#include "assets/Program.h"
#include "render/LevelTiles.h"
#include "render/ProgramSet.h"

// The GPU side of one model: its three programs with their uniform locations, four static
// buffers made from its mesh and one vertex array per program over them, and the draw
// parameters.
struct MeshBuffers {
    Program program;
    LitUniforms litUniforms;
    Program contourProgram;
    ContourUniforms contourUniforms;
    Program depthProgram;
    DepthUniforms depthUniforms;
    BufferName indexBuffer;
    BufferName vertexBuffer;
    BufferName normalBuffer;
    BufferName texCoordBuffer;
    VertexArrayName vao;
    VertexArrayName contourVao;
    VertexArrayName depthVao;
    GLenum primitiveMode = GL_TRIANGLES;
    GLsizei indexCount = 0;
    // A level drawn in tiles: its index buffer holds the triangles tile by tile, and each pass
    // draws the runs of the tiles it can see.
    std::optional<LevelTiles> tiles;
};

// What every particle is drawn with: the instancing programs and their vertex arrays, which
// read the cube's buffers plus one model matrix (and one colour) per instance.
struct ParticleBuffers {
    Program program;
    InstancingUniforms uniforms;
    Program contourProgram;
    InstancedContourUniforms contourUniforms;
    VertexArrayName vao;
    VertexArrayName contourVao;
    // One column-major matrix (64 bytes) and one 0-255 colour (12 bytes) per particle. They
    // get their storage at the first upload and keep the last upload between frames.
    BufferName instanceMatrixBuffer;
    BufferName instanceColorBuffer;
};

// Each setup builds its model's programs and buffers from its mesh, found by the model's name
// (assets/ModelGpuData.h). The cube's setup also makes the particles', in
// the program order lit, contour, instancing, instanced contour, depth; the others build
// lit, contour, depth.
void setupCubeAsset(MeshBuffers& cube, ParticleBuffers& particles);
// A `tileSize` above 0 draws the level in tiles that size (see LevelTiles).
void setupWorldAsset(MeshBuffers& level, float tileSize);
void setupCowAsset(MeshBuffers& cow);

// The level's buffers and vertex arrays made anew from the level model imported in its place
// now (another arena's), with the programs it has: no shader file is read again.
void reloadWorldAsset(MeshBuffers& level, float tileSize);

// The buffers and vertex arrays of the model named `name` (an enemy kind's own shape), drawn
// with the cube's programs: they read the same attributes and uniforms, and programs of their
// own would read every shader file again at each start, the Classic game's included. Its own
// programs stay empty; GpuAssets::programsOf finds the cube's.
void setupCubeDrawnAsset(const MeshBuffers& cube, MeshBuffers& asset, std::string_view name);
