#include "render/LevelTiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace {

// The ground plan's cells are one unit square, and its lattice of test points half a unit.
constexpr float kCell = 1.0f;
constexpr float kHalfCell = 0.5f * kCell;
// A face whose normal is this close to straight up is a floor or a top.
constexpr float kUpright = 0.999f;
// Heights within this of the highest count as the highest.
constexpr float kLevelTolerance = 1e-3f;
// How far outside the plan's edge a point still counts as on it.
constexpr float kEdgeTolerance = 1e-4f;
// The outline pass pushes each face this far out along its normal, and a little more.
constexpr float kOutlineReach = 0.1f;
// The plan covers at most this many cells a side; arenas refuse wider tiled levels long
// before (at 2048 units), and this keeps every count below within an int.
constexpr float kWidestPlan = 16384.0f;
// Rays cast round the eye over the ground plan, and the step they advance by.
constexpr int kRays = 1024;
constexpr float kStep = 0.5f;
constexpr float kRaySpacing = 2.0f * std::numbers::pi_v<float> / static_cast<float>(kRays);
// Two neighbouring rays lie at most this far apart per unit of distance from the eye.
constexpr float kRaySpread = 1.01f * kRaySpacing;

float edgeSide(glm::vec2 p, glm::vec2 q, glm::vec2 r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

template <typename Triangle>
bool footprintHolds(const Triangle& t, float x, float z) {
    const glm::vec2 a{t.a.x, t.a.z};
    const glm::vec2 b{t.b.x, t.b.z};
    const glm::vec2 c{t.c.x, t.c.z};
    const glm::vec2 p{x, z};
    const float scale =
        kEdgeTolerance * std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
    const float d1 = edgeSide(a, b, p);
    const float d2 = edgeSide(b, c, p);
    const float d3 = edgeSide(c, a, p);
    const bool someBelow = d1 < -scale || d2 < -scale || d3 < -scale;
    const bool someAbove = d1 > scale || d2 > scale || d3 > scale;
    return !(someBelow && someAbove);
}

// The square-cornered box round a triangle's footprint on the ground, widened by `margin`.
struct Box {
    float x0, z0, x1, z1;
};

template <typename Triangle>
Box boxAround(const Triangle& t, float margin) {
    return {std::min({t.a.x, t.b.x, t.c.x}) - margin, std::min({t.a.z, t.b.z, t.c.z}) - margin,
            std::max({t.a.x, t.b.x, t.c.x}) + margin, std::max({t.a.z, t.b.z, t.c.z}) + margin};
}

int cellOf(float coordinate, float origin, float size, int count) {
    const auto cell = static_cast<int>(std::floor((coordinate - origin) / size));
    return std::clamp(cell, 0, count - 1);
}

}  // namespace

LevelTiles::LevelTiles(std::span<const float> positions, std::span<const std::uint32_t> indices,
                       float tileSize)
    : tileSize(tileSize) {
    std::vector<Triangle> triangles;
    triangles.reserve(indices.size() / 3);
    const auto vertex = [&](std::uint32_t i) {
        return glm::vec3(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
    };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles.push_back({vertex(indices[i]), vertex(indices[i + 1]), vertex(indices[i + 2])});
    }
    buildPlan(triangles);
    buildBuckets(indices, triangles);
    rayDirections.reserve(kRays);
    for (int i = 0; i < kRays; ++i) {
        const float angle = static_cast<float>(i) * kRaySpacing;
        rayDirections.emplace_back(std::cos(angle), std::sin(angle));
    }
}

// A cell hides what is behind it when all of it lies under a highest top (its corners, the
// middles of its sides and its centre) and every cell round it is on the plan: the plan's
// outer columns have no faces turned outwards.
void LevelTiles::buildPlan(const std::vector<Triangle>& triangles) {
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    highest = std::numeric_limits<float>::lowest();
    for (const Triangle& t : triangles) {
        for (const glm::vec3& v : {t.a, t.b, t.c}) {
            low = glm::min(low, glm::vec2(v.x, v.z));
            high = glm::max(high, glm::vec2(v.x, v.z));
            highest = std::max(highest, v.y);
        }
        const glm::vec3 normal = glm::cross(t.b - t.a, t.c - t.a);
        const float length = glm::length(normal);
        if (length > 0.0f && normal.y > kUpright * length) {
            upward.push_back(t);
        }
    }
    if (triangles.empty()) {
        low = high = glm::vec2(0.0f);
        highest = 0.0f;
    }
    minX = std::floor(low.x);
    minZ = std::floor(low.y);
    columns = static_cast<int>(std::clamp(std::ceil(high.x - minX), 1.0f, kWidestPlan));
    rows = static_cast<int>(std::clamp(std::ceil(high.y - minZ), 1.0f, kWidestPlan));

    // Points every half cell, corners and centres alike.
    const int pointColumns = 2 * columns + 1;
    const int pointRows = 2 * rows + 1;
    std::vector<std::uint8_t> underTop(static_cast<std::size_t>(pointColumns * pointRows), 0);
    std::vector<std::uint8_t> onPlan(underTop.size(), 0);
    for (const Triangle& t : upward) {
        const bool top = std::min({t.a.y, t.b.y, t.c.y}) >= highest - kLevelTolerance;
        const Box box = boxAround(t, kHalfCell);
        const int i0 = cellOf(box.x0, minX, kHalfCell, pointColumns);
        const int i1 = cellOf(box.x1, minX, kHalfCell, pointColumns);
        const int j0 = cellOf(box.z0, minZ, kHalfCell, pointRows);
        const int j1 = cellOf(box.z1, minZ, kHalfCell, pointRows);
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) {
                const float x = minX + static_cast<float>(i) * kHalfCell;
                const float z = minZ + static_cast<float>(j) * kHalfCell;
                if (footprintHolds(t, x, z)) {
                    const auto at = static_cast<std::size_t>(j * pointColumns + i);
                    onPlan[at] = 1;
                    underTop[at] = underTop[at] != 0 || top ? 1 : 0;
                }
            }
        }
    }
    const auto point = [&](int i, int j) { return static_cast<std::size_t>(j * pointColumns + i); };
    const auto cellOnPlan = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < columns && r < rows && onPlan[point(2 * c + 1, 2 * r + 1)];
    };
    // Every one of the nine points of a cell or of the nine cells round it, with `test`.
    const auto allNine = [](int centreColumn, int centreRow, const auto& test) {
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (!test(centreColumn + dc, centreRow + dr)) {
                    return false;
                }
            }
        }
        return true;
    };
    hiding.assign(static_cast<std::size_t>(columns * rows), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const bool hides = allNine(2 * c + 1, 2 * r + 1,
                                       [&](int i, int j) { return underTop[point(i, j)] != 0; }) &&
                               allNine(c, r, cellOnPlan);
            hiding[static_cast<std::size_t>(r * columns + c)] = hides ? 1 : 0;
        }
    }
}

// Each triangle goes to the rectangle of tiles its outline can reach; the triangles of one
// rectangle keep their order.
void LevelTiles::buildBuckets(std::span<const std::uint32_t> indices,
                              const std::vector<Triangle>& triangles) {
    tileColumns = std::max(1, static_cast<int>(std::ceil(planWidth() / tileSize)));
    tileRows = std::max(1, static_cast<int>(std::ceil(planDepth() / tileSize)));
    std::vector<std::pair<Span, std::size_t>> keyed;
    keyed.reserve(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Box box = boxAround(triangles[i], kOutlineReach);
        keyed.push_back({tilesCovering(box.x0, box.z0, box.x1, box.z1), i});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ordered.reserve(keyed.size() * 3);
    for (const auto& [tiles, triangle] : keyed) {
        if (buckets.empty() || buckets.back().tiles != tiles) {
            buckets.push_back({tiles, {static_cast<std::uint32_t>(ordered.size()), 0}});
        }
        for (std::size_t k = 0; k < 3; ++k) {
            ordered.push_back(indices[3 * triangle + k]);
        }
        buckets.back().range.count += 3;
    }
}

// The eye stands above the floor of the plan, not inside a column nor off the plan's edge:
// the highest face turned up beneath it or above it lies below it.
bool LevelTiles::standsOnFloor(glm::vec3 eye) const {
    float ground = std::numeric_limits<float>::lowest();
    for (const Triangle& t : upward) {
        if (footprintHolds(t, eye.x, eye.z)) {
            ground = std::max({ground, t.a.y, t.b.y, t.c.y});
        }
    }
    return ground > std::numeric_limits<float>::lowest() && ground < eye.y;
}

// The cells the square of half-side `margin` round (x, z) touches, which may reach outside the
// plan.
LevelTiles::Span LevelTiles::cellsAround(float x, float z, float margin) const {
    return {static_cast<int>(std::floor((x - margin - minX) / kCell)),
            static_cast<int>(std::floor((z - margin - minZ) / kCell)),
            static_cast<int>(std::floor((x + margin - minX) / kCell)),
            static_cast<int>(std::floor((z + margin - minZ) / kCell))};
}

bool LevelTiles::hides(int column, int row) const {
    return column >= 0 && row >= 0 && column < columns && row < rows &&
           hiding[static_cast<std::size_t>(row * columns + column)] != 0;
}

LevelTiles::Cover LevelTiles::coverAround(float x, float z, float margin) const {
    const Span span = cellsAround(x, z, margin);
    int hidingCells = 0;
    for (int r = span.firstRow; r <= span.lastRow; ++r) {
        for (int c = span.firstColumn; c <= span.lastColumn; ++c) {
            hidingCells += hides(c, r) ? 1 : 0;
        }
    }
    const int cells = (span.lastRow - span.firstRow + 1) * (span.lastColumn - span.firstColumn + 1);
    return hidingCells == 0 ? Cover::none : hidingCells == cells ? Cover::whole : Cover::part;
}

// The tiles the box from (x0, z0) to (x1, z1) reaches, within the plan.
LevelTiles::Span LevelTiles::tilesCovering(float x0, float z0, float x1, float z1) const {
    return {cellOf(x0, minX, tileSize, tileColumns), cellOf(z0, minZ, tileSize, tileRows),
            cellOf(x1, minX, tileSize, tileColumns), cellOf(z1, minZ, tileSize, tileRows)};
}

void LevelTiles::markAround(float x, float z, float margin) const {
    const Span span = tilesCovering(x - margin, z - margin, x + margin, z + margin);
    for (int r = span.firstRow; r <= span.lastRow; ++r) {
        for (int c = span.firstColumn; c <= span.lastColumn; ++c) {
            seen[static_cast<std::size_t>(r * tileColumns + c)] = 1;
        }
    }
}

void LevelTiles::everything() const {
    ranges.assign(1, Range{0, static_cast<std::uint32_t>(ordered.size())});
    lastSeen = tileCount();
}

// A point of the level seen from the eye lies between two neighbouring rays, and the segment
// to it crosses no hiding cell. The nearer of the two rays runs within `kRaySpread` times the
// distance of that segment, so a square of that half-side round each of its steps touches a
// cell that does not hide, and the ray goes on at least as far as the point; the squares it
// marks on its way are wide enough to take in the point's tile. So a tile left unmarked holds
// nothing the eye can see. For the far sides a ray stopped by a column goes on through it and
// ends where its squares touch the column no more, past the far side of every segment it
// stood for.
std::span<const LevelTiles::Range> LevelTiles::rangesSeenFrom(glm::vec3 eye, float nearReach,
                                                              Side side) const {
    // The lit and outline passes look from the same eye: the second takes the first's runs.
    const Query query{eye, nearReach, side};
    if (lastQuery == query) {
        return ranges;
    }
    lastQuery = query;
    if (ordered.empty() || eye.y >= highest - kLevelTolerance || !standsOnFloor(eye)) {
        everything();
        return ranges;
    }
    seen.assign(static_cast<std::size_t>(tileCount()), 0);
    const float farX = std::max(std::abs(eye.x - minX), std::abs(minX + planWidth() - eye.x));
    const float farZ = std::max(std::abs(eye.z - minZ), std::abs(minZ + planDepth() - eye.z));
    const float reach = std::hypot(farX, farZ) + kStep;
    for (const glm::vec2& direction : rayDirections) {
        const float dx = direction.x;
        const float dz = direction.y;
        // Whether the ray's segments have been in the open beyond the near plane's reach, so
        // that the next column they meet shows its near side.
        bool pastNearPlane = false;
        bool stopped = false;
        // One step lands on the near plane's reach, where a ray beside a column is still in the
        // open.
        for (float r = 0.0f; r <= reach;
             r = r < nearReach && nearReach < r + kStep ? nearReach : r + kStep) {
            const float x = eye.x + r * dx;
            const float z = eye.z + r * dz;
            const float spread = r * kRaySpread + kEdgeTolerance;
            const float markMargin = (r + kStep) * kRaySpread + kStep + kEdgeTolerance;
            if (stopped) {
                if (coverAround(x, z, markMargin) == Cover::none) {
                    break;
                }
            } else if (r >= nearReach) {
                const Cover cover = coverAround(x, z, spread);
                const bool stops = (side == Side::far || pastNearPlane) && cover == Cover::whole;
                if (stops && side == Side::near) {
                    break;
                }
                stopped = stops;
                pastNearPlane = pastNearPlane || cover == Cover::none;
            }
            markAround(x, z, markMargin);
        }
    }
    ranges.clear();
    for (const Bucket& bucket : buckets) {
        bool visible = false;
        for (int r = bucket.tiles.firstRow; r <= bucket.tiles.lastRow && !visible; ++r) {
            for (int c = bucket.tiles.firstColumn; c <= bucket.tiles.lastColumn && !visible; ++c) {
                visible = seen[static_cast<std::size_t>(r * tileColumns + c)] != 0;
            }
        }
        if (!visible) {
            continue;
        }
        if (!ranges.empty() && ranges.back().first + ranges.back().count == bucket.range.first) {
            ranges.back().count += bucket.range.count;
        } else {
            ranges.push_back(bucket.range);
        }
    }
    lastSeen = static_cast<int>(std::count(seen.begin(), seen.end(), std::uint8_t{1}));
    return ranges;
}
