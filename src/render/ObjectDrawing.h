#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class ModelInstance;
struct FrameView;
struct GpuAssets;

// The three draws of a scene object. The calling pass sets culling, polygon mode and
// blending; the draws change none of them. Each makes its own program and vertex array current
// and leaves them so; the next draw of the pass replaces them.
void drawDepth(const GpuAssets& gpu, const FrameView& view, const ModelInstance& object);
// Binds the material, the shadow map and the reticle on texture units 0, 1 and 2.
void drawLit(const GpuAssets& gpu, const FrameView& view, const ModelInstance& object);
void drawContour(const GpuAssets& gpu, const FrameView& view, const ModelInstance& object);
// Once after a pass's lit draws: no vertex array bound, and texture unit 2 selected and empty.
void finishLitDraws();

// Every particle in one instanced call: uploads the matrices and colours (one per particle,
// in particle-list order) and draws with the instancing program, which the caller made
// current.
void drawParticlesInstanced(const GpuAssets& gpu, const FrameView& view,
                            std::span<const glm::mat4> matrices, std::span<const glm::vec3> colors);
// The particles' contours with the instanced contour program, which the caller made current.
// Uploads the matrices again; the colours are left alone.
void drawParticleContoursInstanced(const GpuAssets& gpu, const FrameView& view,
                                   std::span<const glm::mat4> matrices);
