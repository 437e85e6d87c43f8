#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// A level cut into square tiles for drawing, so that a pass can leave out the tiles its
// tallest columns hide. A software renderer pays for every fragment of every triangle it is
// handed, hidden or not, and a maze of tall hedges hides most of what lies in front of the
// camera behind the nearest hedge.
//
// It holds for levels built of solid columns standing on a floor, as the generator's cell plans
// are: seen from an eye below the tallest tops, whatever lies behind a tallest column on the
// ground plan lies behind it in the picture too. From higher up, from inside a column, or from
// off the level's floor, every tile is drawn. Only columns inside the plan hide anything: the
// sides of the plan's outer columns that face outwards are not drawn.
class LevelTiles {
public:
    // A run of the regrouped indices: one draw call's first index and count.
    struct Range {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool operator==(const Range&) const = default;
    };

    // `positions` holds three floats per vertex and `indices` three per triangle, in the model's
    // own space, y up; `tileSize` is in its units.
    LevelTiles(std::span<const float> positions, std::span<const std::uint32_t> indices,
               float tileSize);

    // The triangles regrouped tile by tile, in their own order within a tile: the index buffer.
    const std::vector<std::uint32_t>& indices() const { return ordered; }

    // What a pass keeps of each column: the side turned towards its eye, as the lit and outline
    // passes do, or the side turned away, as the shadow pass does.
    enum class Side { near, far };

    // The runs a pass looking from `eye` (in the model's space) must draw. `nearReach` is how
    // far from the eye the pass's near plane may cut a face away: a column whose side that
    // close may be missing hides nothing. The runs stay valid until the next call.
    std::span<const Range> rangesSeenFrom(glm::vec3 eye, float nearReach, Side side) const;

    // The number of tiles a ray from `eye` reached at the last call; all of them when it drew
    // everything. For tests and measurements.
    int tilesSeen() const { return lastSeen; }
    int tileCount() const { return tileColumns * tileRows; }

private:
    struct Triangle {
        glm::vec3 a, b, c;
    };
    // A rectangle of cells or of tiles, both ends included.
    struct Span {
        int firstColumn, firstRow, lastColumn, lastRow;
        auto operator<=>(const Span&) const = default;
    };
    // The triangles sharing one rectangle of tiles, and their run of indices.
    struct Bucket {
        Span tiles;
        Range range;
    };

    void buildPlan(const std::vector<Triangle>& triangles);
    void buildBuckets(std::span<const std::uint32_t> indices, const std::vector<Triangle>& tris);
    bool standsOnFloor(glm::vec3 eye) const;
    // How much of a square of cells hides.
    enum class Cover { none, part, whole };
    // What the last call was asked.
    struct Query {
        glm::vec3 eye;
        float nearReach;
        Side side;
        bool operator==(const Query&) const = default;
    };

    // The plan's cells are one unit square.
    float planWidth() const { return static_cast<float>(columns); }
    float planDepth() const { return static_cast<float>(rows); }
    Span cellsAround(float x, float z, float margin) const;
    Span tilesCovering(float x0, float z0, float x1, float z1) const;
    bool hides(int column, int row) const;
    Cover coverAround(float x, float z, float margin) const;
    void markAround(float x, float z, float margin) const;
    void everything() const;

    // The ground plan: one-unit cells from (minX, minZ), each a tallest column that hides what
    // is behind it, or not.
    float minX = 0.0f;
    float minZ = 0.0f;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> hiding;
    float highest = 0.0f;
    // Faces turned up, for telling whether an eye stands on the floor.
    std::vector<Triangle> upward;

    float tileSize = 1.0f;
    int tileColumns = 0;
    int tileRows = 0;
    std::vector<Bucket> buckets;
    std::vector<std::uint32_t> ordered;

    // The rays' directions over the ground plan, (x, z).
    std::vector<glm::vec2> rayDirections;

    mutable std::optional<Query> lastQuery;
    mutable std::vector<std::uint8_t> seen;
    mutable std::vector<Range> ranges;
    mutable int lastSeen = 0;
};
