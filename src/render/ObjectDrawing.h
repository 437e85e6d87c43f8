#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class ModelInstance;
struct FrameView;
struct GpuAssets;

// The three draws of a scene object. The calling pass sets culling, polygon mode and
// blending; the draws change none of them.
void drawDepth(const GpuAssets& gpu, const FrameView& view, const ModelInstance& object);
// Leaves texture unit 2 selected, with no texture bound on it.
void drawLit(const GpuAssets& gpu, const FrameView& view, const ModelInstance& object);
void drawContour(const GpuAssets& gpu, const FrameView& view, const ModelInstance& object);

// Every particle in one instanced call: uploads the matrices and colours (one per particle,
// in particle-list order) and draws with the instancing program, which the caller made
// current.
void drawParticlesInstanced(const GpuAssets& gpu, const FrameView& view,
                            std::span<const glm::mat4> matrices, std::span<const glm::vec3> colors);
// The particles' contours with the instanced contour program, which the caller made current.
// Uploads the matrices again; the colours are left alone.
void drawParticleContoursInstanced(const GpuAssets& gpu, const FrameView& view,
                                   std::span<const glm::mat4> matrices);
