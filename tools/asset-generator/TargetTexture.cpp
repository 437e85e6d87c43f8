#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "Textures.h"

namespace {

constexpr int kSize = 128;
constexpr float kCentre = kSize * 0.5f;
// Radii and half widths in texels. Nothing reaches closer than eight texels to the border.
constexpr float kOuterRing = 44.0f;
constexpr float kOuterRingHalfWidth = 2.5f;
constexpr float kInnerRing = 22.0f;
constexpr float kInnerRingHalfWidth = 2.0f;
constexpr float kCrossHalfWidth = 1.5f;
constexpr float kCrossStart = 8.0f;
constexpr float kCrossEnd = 54.0f;
constexpr float kDotRadius = 3.0f;

// Every texel keeps the reticle's colour, transparent ones included, so that linear filtering
// at the shape's edges blends opacity only and draws no dark fringe.
const glm::vec3 kReticleColour(1.0f, 0.2f, 0.12f);

// Coverage of a band around distance `d` = `centre` with half width `half`, antialiased over
// one texel.
float band(float d, float centre, float half) {
    return 1.0f - smoothStep(half - 0.5f, half + 0.5f, std::abs(d - centre));
}

float crossCoverage(float dx, float dy) {
    const float along = std::max(std::abs(dx), std::abs(dy));
    const float across = std::min(std::abs(dx), std::abs(dy));
    const float inLength = smoothStep(kCrossStart - 0.5f, kCrossStart + 0.5f, along) *
                           (1.0f - smoothStep(kCrossEnd - 0.5f, kCrossEnd + 0.5f, along));
    return inLength * band(across, 0.0f, kCrossHalfWidth);
}

}  // namespace

Image paintTargetTexture() {
    Image image(kSize, kSize, 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kCentre;
            const float dy = static_cast<float>(y) + 0.5f - kCentre;
            const float r = std::hypot(dx, dy);
            const float alpha = std::max({band(r, kOuterRing, kOuterRingHalfWidth),
                                          band(r, kInnerRing, kInnerRingHalfWidth),
                                          crossCoverage(dx, dy), band(r, 0.0f, kDotRadius)});
            image.set(x, y, glm::vec4(kReticleColour, alpha));
        }
    }
    return image;
}
