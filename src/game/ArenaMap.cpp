/*
 * Draws an arena from above by dropping one ray through the level per pixel and colouring what it
 * meets. drawArenaMap fits a square round the model's bounds, shades each hit by height and tints
 * spawn areas over ground and sky alike. The start is stamped last, so nothing covers it. put does
 * no bounds check, so its callers must keep column and row inside the picture.
 */
#include "game/ArenaMap.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "game/LevelProbe.h"
#include "game/SceneAssets.h"

namespace {

// The lowest ground is drawn this dark against the highest.
constexpr float kLowestShade = 0.45f;
// How much of the enemies' pink shows over a spawn area.
constexpr float kSpawnTint = 0.3f;
// The start's mark, in pixels from its centre.
constexpr int kStartMark = 2;

bool inSpawnArea(const Arena& arena, float x, float z) {
    return std::any_of(arena.spawnAreas.begin(), arena.spawnAreas.end(), [&](const SpawnArea& a) {
        return x >= float(a.minX) && x <= float(a.maxX) && z >= float(a.minZ) && z <= float(a.maxZ);
    });
}

void put(ArenaMap& map, int column, int row, glm::vec3 color) {
    const glm::vec3 clamped = glm::clamp(color, 0.0f, 255.0f);
    unsigned char* pixel = &map.rgb[3 * static_cast<std::size_t>(row * map.side + column)];
    for (int c = 0; c < 3; ++c) {
        pixel[c] = static_cast<unsigned char>(std::lround(clamped[c]));
    }
}

}  // namespace

ArenaMap drawArenaMap(const Arena& arena, const LevelProbe& level, int side) {
    ArenaMap map{side, std::vector<unsigned char>(3 * static_cast<std::size_t>(side * side))};
    const glm::vec3 min = level.boundsMin();
    const glm::vec3 max = level.boundsMax();
    const glm::vec2 centre = (glm::vec2(min.x, min.z) + glm::vec2(max.x, max.z)) * 0.5f;
    // The longer side scales both axes, which keeps proportions; the minimum of 1 avoids dividing
    // by zero on a level without extent.
    const float span = std::max({max.x - min.x, max.z - min.z, 1.0f});
    const float height = std::max(max.y - min.y, 1.0f);
    // Samples pixel centres: with side 4, pixels 0 to 3 give -0.375, -0.125, 0.125 and 0.375 of
    // the span.
    const auto worldOf = [&](int pixel) { return (float(pixel) + 0.5f) / float(side) - 0.5f; };
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const float x = centre.x + worldOf(column) * span;
            const float z = centre.y + worldOf(row) * span;
            const auto hit = level.firstHit({x, max.y + 1.0f, z}, min.y - 1.0f);
            glm::vec3 color = arena.sky;
            if (hit) {
                const float up = (hit->height - min.y) / height;
                // The lowest point keeps 0.45 of the arena's colour, halfway up 0.725, the top all
                // of it.
                color = arena.color * (kLowestShade + (1.0f - kLowestShade) * up);
            }
            if (inSpawnArea(arena, x, z)) {
                color = glm::mix(color, kEnemyColor, kSpawnTint);
            }
            put(map, column, row, color);
        }
    }
    const int startColumn = int((arena.start.x - centre.x) / span * float(side) + float(side) / 2);
    const int startRow = int((arena.start.z - centre.y) / span * float(side) + float(side) / 2);
    for (int row = startRow - kStartMark; row <= startRow + kStartMark; ++row) {
        for (int column = startColumn - kStartMark; column <= startColumn + kStartMark; ++column) {
            // Clips the mark at the edges, where put would otherwise write into a neighbouring row
            // or outside the buffer.
            if (row >= 0 && row < side && column >= 0 && column < side) {
                put(map, column, row, kPlayerColor);
            }
        }
    }
    return map;
}
