#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "Textures.h"
#include "TileableNoise.h"

namespace {

constexpr int kSize = 256;
// Widths in texels.
constexpr float kFrameWidth = 28.0f;
constexpr float kBraceWidth = 30.0f;
constexpr float kGapWidth = 2.5f;
constexpr int kInnerPlanks = 4;
constexpr float kNailRadius = 3.5f;

const glm::vec3 kWood(0.92f, 0.78f, 0.58f);
const glm::vec3 kGap(0.45f, 0.32f, 0.2f);
const glm::vec3 kNail(0.35f, 0.33f, 0.32f);

// Which board a texel belongs to decides the grain direction and pattern layer; the distance
// to the board's nearest edge decides the dark seam.
struct Board {
    int id;
    bool alongX;
    float edgeDistance;
};

Board boardAt(float x, float y) {
    const float size = static_cast<float>(kSize);
    const float left = x;
    const float right = size - x;
    const float top = y;
    const float bottom = size - y;
    const float toFrameEdge = std::min({left, right, top, bottom});
    if (toFrameEdge < kFrameWidth) {
        // Top and bottom boards run the full width; side boards fit between them.
        if (top < kFrameWidth || bottom < kFrameWidth) {
            const float inner = top < kFrameWidth ? kFrameWidth - top : kFrameWidth - bottom;
            return {top < kFrameWidth ? 0 : 1, true,
                    std::min({top < kFrameWidth ? top : bottom, inner, left, right})};
        }
        const float inner = left < kFrameWidth ? kFrameWidth - left : kFrameWidth - right;
        return {left < kFrameWidth ? 2 : 3, false,
                std::min({left < kFrameWidth ? left : right, inner, top - kFrameWidth,
                          bottom - kFrameWidth})};
    }
    // The brace runs from the inner bottom-left corner to the inner top-right corner.
    const float inner = size - 2.0f * kFrameWidth;
    const float u = x - kFrameWidth;
    const float w = (size - kFrameWidth) - y;
    const float braceDistance = std::abs(u - w) / std::sqrt(2.0f);
    if (braceDistance < kBraceWidth * 0.5f) {
        return {4, false, std::min(kBraceWidth * 0.5f - braceDistance, toFrameEdge - kFrameWidth)};
    }
    const float plankHeight = inner / kInnerPlanks;
    const float t = (y - kFrameWidth) / plankHeight;
    const int plank = std::clamp(static_cast<int>(t), 0, kInnerPlanks - 1);
    const float within = (t - static_cast<float>(plank)) * plankHeight;
    return {5 + plank, true,
            std::min({within, plankHeight - within, braceDistance - kBraceWidth * 0.5f,
                      toFrameEdge - kFrameWidth})};
}

glm::vec3 woodColour(const Board& board, float u, float v) {
    // Grain: noise stretched along the board, plus fine streaks.
    const float along = board.alongX ? u : v;
    const float across = board.alongX ? v : u;
    const float layer = 3.7f * static_cast<float>(board.id) + 0.3f;
    const float grain = plainNoise(along * 3.0f, across * 40.0f, 3, layer);
    const float streak = std::sin((across * 90.0f + grain * 6.0f) * 3.14159265f) * 0.5f + 0.5f;
    const float shade = 0.9f + 0.12f * grain - 0.06f * streak + 0.02f * (board.id % 3);
    return kWood * std::clamp(shade, 0.7f, 1.05f);
}

}  // namespace

Image paintCrateTexture() {
    Image image(kSize, kSize, 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const Board board = boardAt(px, py);
            glm::vec3 colour = woodColour(board, image.uOf(x), image.vOf(y));
            // Seams darken smoothly over the last texels of every board.
            colour = glm::mix(kGap, colour, smoothStep(0.0f, kGapWidth, board.edgeDistance));
            // A nail at each corner of the frame.
            for (const float cx : {kFrameWidth * 0.5f, kSize - kFrameWidth * 0.5f}) {
                for (const float cy : {kFrameWidth * 0.5f, kSize - kFrameWidth * 0.5f}) {
                    const float d = std::hypot(px - cx, py - cy);
                    colour =
                        glm::mix(kNail, colour, smoothStep(kNailRadius - 1.0f, kNailRadius, d));
                }
            }
            image.set(x, y, glm::vec4(colour, 1.0f));
        }
    }
    return image;
}
