#include "Textures.h"
#include "TileableNoise.h"

#include <algorithm>

namespace {

constexpr int kSize = 256;
constexpr int kCells = 4;
constexpr int kOctaves = 5;
constexpr float kDarkest = 160.0f / 255.0f;
// The fractal sum rarely leaves -0.46..0.46; that span is stretched over the full grey range.
constexpr float kNoiseSpan = 0.46f;

}  // namespace

Image paintNoiseTexture() {
    Image image(kSize, kSize, 1);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float n = tileableNoise(image.uOf(x), image.vOf(y), kCells, kOctaves, 0.5f);
            const float t = std::clamp(0.5f + 0.5f * n / kNoiseSpan, 0.0f, 1.0f);
            image.set(x, y, glm::vec4(kDarkest + (1.0f - kDarkest) * t));
        }
    }
    return image;
}
