#include "CowTexture.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "Textures.h"
#include "TileableNoise.h"

namespace {

using namespace cowTexture;

const glm::vec3 kHideWhite(0.96f, 0.95f, 0.92f);
const glm::vec3 kPatchBlack(0.12f, 0.11f, 0.11f);
const glm::vec3 kPinkColour(0.95f, 0.67f, 0.71f);
const glm::vec3 kNostrilColour(0.5f, 0.25f, 0.28f);
const glm::vec3 kHoofBlack(0.14f, 0.13f, 0.13f);
const glm::vec3 kHornIvory(0.93f, 0.89f, 0.78f);

// Patches cover roughly a third of the hide; the soft band keeps their edges from aliasing.
constexpr float kPatchThreshold = 0.06f;
constexpr float kPatchSoftness = 0.03f;
// About two patches across the region's height.
constexpr float kPatchScale = 2.2f;

bool inside(const UvRect& r, float u, float v, float margin) {
    return u >= r.min.x - margin && u <= r.max.x + margin && v >= r.min.y - margin &&
           v <= r.max.y + margin;
}

glm::vec3 hideColour(float u, float v) {
    const float n = plainNoise(u / 0.75f * kPatchScale * 1.5f, v * kPatchScale, 4, 1.7f);
    const float black =
        smoothStep(kPatchThreshold - kPatchSoftness, kPatchThreshold + kPatchSoftness, n);
    const float mottling = 0.04f * plainNoise(u * 40.0f, v * 27.0f, 2, 9.1f);
    return glm::mix(kHideWhite, kPatchBlack, black) * (1.0f + mottling);
}

// Two oval nostrils side by side in the nose region.
glm::vec3 noseColour(float u, float v) {
    const glm::vec2 size = kNose.max - kNose.min;
    const glm::vec2 local = (glm::vec2(u, v) - kNose.min) / size;
    float nostril = 0.0f;
    for (const float cx : {0.3f, 0.7f}) {
        const float dx = (local.x - cx) / 0.11f;
        const float dy = (local.y - 0.45f) / 0.2f;
        nostril = std::max(nostril, 1.0f - smoothStep(0.8f, 1.0f, std::sqrt(dx * dx + dy * dy)));
    }
    return glm::mix(kPinkColour, kNostrilColour, nostril);
}

}  // namespace

Image paintCowTexture() {
    Image image(kWidth, kHeight, 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float u = image.uOf(x);
            const float v = image.vOf(y);
            // Each region is painted out to its true border, beyond the inset that the model's
            // coordinates keep to.
            glm::vec3 colour;
            if (u < 0.75f) {
                colour = hideColour(u, v);
            } else if (inside(kPink, u, v, kInsetV)) {
                colour = kPinkColour;
            } else if (inside(kNose, u, v, kInsetV)) {
                colour = noseColour(u, v);
            } else if (inside(kBlack, u, v, kInsetV)) {
                colour = kHoofBlack;
            } else {
                colour = kHornIvory * (0.92f + 0.08f * v / 0.25f);
            }
            image.set(x, y, glm::vec4(colour, 1.0f));
        }
    }
    return image;
}
