#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/Material.h"
#include "render/MeshBuffers.h"
#include "render/ShadowDebugView.h"
#include "render/ShadowMap.h"

class Texture2;
struct ModelGpuData;
struct SceneAssets;

// Everything the game keeps on the GPU, loaded once at start-up and owned here alone: the
// programs, buffers and vertex arrays of the models and of the particles, the reticle,
// the four materials with their textures, the shadow map and its debug view. A new game
// reuses them; destroying the record (with the context still current) frees every name.
struct GpuAssets {
    MeshBuffers cube;
    MeshBuffers level;
    MeshBuffers cow;
    // The enemy kinds' own shapes, by their models' names.
    std::map<std::string, MeshBuffers, std::less<>> kindShapes;
    ParticleBuffers particles;
    std::unique_ptr<Texture2> reticle;
    LoadedMaterial levelMaterial;
    LoadedMaterial cowMaterial;
    LoadedMaterial playerMaterial;
    // Shared by every enemy: the celebration spawns enemies for as long as the game runs,
    // and a texture per enemy would grow the process without end.
    LoadedMaterial enemyMaterial;
    ShadowMap shadowMap;
    ShadowDebugView debugView;

    GpuAssets();
    ~GpuAssets();
    GpuAssets(const GpuAssets&) = delete;
    GpuAssets& operator=(const GpuAssets&) = delete;

    // The buffers a scene object or particle of that model is drawn with, by its name.
    const MeshBuffers& meshOf(const ModelGpuData& model) const;
    // The model's programs and their uniforms: its own, or the cube's for the models drawn
    // with them (the enemy kinds' shapes).
    const MeshBuffers& programsOf(const ModelGpuData& model) const;
};

// What the loading depends on.
struct GpuAssetOptions {
    // Under "Assets/": the texture of the level, the player and the enemies.
    std::string surfaceTexturePath;
    int shadowMapSize = 0;
    bool shadowDebugView = false;
};

// Reads every model, shader and image of the game in the order it always has, so that a
// broken file is reported at the same point: the models as importSceneModels reads them, the
// cube with the particles' programs and the reticle, the level with its material and collision
// triangles, the cow and its material, then the enemy kinds' shapes (with the cube's programs:
// no shader file is read for them); the player's and the enemies' materials; then the shadow map
// and the debug view. `scene` receives the materials and the level's triangles for startGame. Needs
// a current context and leaves a vertex array bound. Throws DataError (or ImageFileError, one of
// them) at the first file or GPU resource that cannot be used; what was made so far is freed.
std::unique_ptr<GpuAssets> loadGpuAssets(const GpuAssetOptions& options, SceneAssets& scene);

// Puts the level of the arena in play in place of the one loaded: its model, buffers, material
// and collision triangles, into `gpu` and `scene`, for a new game there. Needs a current
// context. Throws DataError (or ImageFileError) for a model or texture that cannot be used,
// leaving the old level where it was not yet replaced.
void loadArenaLevel(GpuAssets& gpu, const std::string& surfaceTexturePath, SceneAssets& scene);
