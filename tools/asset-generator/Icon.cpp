#include "Icon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace {

// Every length below is a fraction of the icon's side, so any size paints the same picture.
constexpr float kCornerRadius = 0.18f;
constexpr float kMargin = 0.04f;
constexpr float kHorizon = 0.55f;
// Subsamples per pixel along each axis: edges are antialiased by coverage.
constexpr int kSubsamples = 4;

// The game's colours, from 0-255 to 0-1.
const glm::vec3 kPlayer = glm::vec3(132.0f, 213.0f, 219.0f) / 255.0f;
const glm::vec3 kSkyTop(0.25f, 0.45f, 0.85f);
const glm::vec3 kSkyLow(0.65f, 0.80f, 0.95f);
const glm::vec3 kMeadowNear(0.30f, 0.62f, 0.22f);
const glm::vec3 kMeadowFar(0.50f, 0.75f, 0.35f);

using Quad = std::array<glm::vec2, 4>;

// The cube seen from above and to its right: a diamond on top, two faces below it.
constexpr glm::vec2 kTop(0.50f, 0.20f);
constexpr glm::vec2 kLeft(0.22f, 0.36f);
constexpr glm::vec2 kRight(0.78f, 0.36f);
constexpr glm::vec2 kCentre(0.50f, 0.52f);
constexpr float kCubeHeight = 0.32f;
const Quad kTopFace{kTop, kRight, kCentre, kLeft};
const Quad kLeftFace{kLeft, kCentre, kCentre + glm::vec2(0.0f, kCubeHeight),
                     kLeft + glm::vec2(0.0f, kCubeHeight)};
const Quad kRightFace{kCentre, kRight, kRight + glm::vec2(0.0f, kCubeHeight),
                      kCentre + glm::vec2(0.0f, kCubeHeight)};
// Light from the upper left: the top brightest, the right face in shade.
constexpr float kTopLight = 1.0f;
constexpr float kLeftLight = 0.82f;
constexpr float kRightLight = 0.6f;

float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Corners run clockwise on screen (y down), so inside is to the right of every edge.
bool inside(const Quad& quad, glm::vec2 p) {
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const glm::vec2 a = quad[i];
        const glm::vec2 b = quad[(i + 1) % quad.size()];
        if (cross(b - a, p - a) < 0.0f) {
            return false;
        }
    }
    return true;
}

bool insideRoundedSquare(glm::vec2 p) {
    const float low = kMargin + kCornerRadius;
    const float high = 1.0f - kMargin - kCornerRadius;
    const glm::vec2 nearest = glm::clamp(p, glm::vec2(low), glm::vec2(high));
    return glm::distance(p, nearest) <= kCornerRadius;
}

glm::vec3 background(glm::vec2 p) {
    if (p.y < kHorizon) {
        return glm::mix(kSkyTop, kSkyLow, p.y / kHorizon);
    }
    return glm::mix(kMeadowFar, kMeadowNear, (p.y - kHorizon) / (1.0f - kHorizon));
}

// Colour and coverage of one point of the icon.
glm::vec4 sample(glm::vec2 p) {
    if (!insideRoundedSquare(p)) {
        return glm::vec4(0.0f);
    }
    if (inside(kTopFace, p)) {
        return glm::vec4(kPlayer * kTopLight, 1.0f);
    }
    if (inside(kLeftFace, p)) {
        return glm::vec4(kPlayer * kLeftLight, 1.0f);
    }
    if (inside(kRightFace, p)) {
        return glm::vec4(kPlayer * kRightLight, 1.0f);
    }
    return glm::vec4(background(p), 1.0f);
}

}  // namespace

Image paintIcon(int size) {
    Image image(size, size, 4);
    const float side = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Premultiplied while summing, so transparent subsamples add no colour.
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSubsamples; ++sy) {
                for (int sx = 0; sx < kSubsamples; ++sx) {
                    const glm::vec2 p((static_cast<float>(x) + (sx + 0.5f) / kSubsamples) / side,
                                      (static_cast<float>(y) + (sy + 0.5f) / kSubsamples) / side);
                    const glm::vec4 s = sample(p);
                    sum += glm::vec4(glm::vec3(s) * s.a, s.a);
                }
            }
            const float coverage = sum.a / (kSubsamples * kSubsamples);
            const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            image.set(x, y, glm::vec4(colour, coverage));
        }
    }
    return image;
}
