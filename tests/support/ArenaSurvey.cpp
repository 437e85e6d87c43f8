/*
 * Probes a level straight down on a lattice, keeps the standing heights in a table and answers
 * questions about room and free paths. The constructor fills the table that standing reads, while
 * topAt and clearBetween query the level anew, so the level must outlive the survey. Lattice
 * points are (column, row) and places are (x, z), so the y of either one runs along the level's z
 * axis.
 */
#include "support/ArenaSurvey.h"

#include <cmath>

#include "support/CubeReach.h"

namespace {

// Heights closer than this are one floor.
constexpr float kLevel = 0.01f;
// How finely a slide is looked along.
constexpr float kSample = 0.5f;

}  // namespace

ArenaSurvey::ArenaSurvey(const LevelProbe& level) : level(level) {
    const glm::vec3 lo = level.boundsMin();
    const glm::vec3 hi = level.boundsMax();
    // Rounds up to the first multiple of the spacing inside the bounds. For x from -5 to 5 that is
    // -4, and the count below gives 4 + 1 = 5 columns, the last at 4.
    firstX = std::ceil(lo.x / kSpacing) * kSpacing;
    firstZ = std::ceil(lo.z / kSpacing) * kSpacing;
    columns = static_cast<int>((hi.x - firstX) / kSpacing) + 1;
    rows = static_cast<int>((hi.z - firstZ) / kSpacing) + 1;
    ground.resize(static_cast<std::size_t>(columns * rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            ground[indexOf({column, row})] = standingHeight(placeOf({column, row}));
        }
    }
}

bool ArenaSurvey::contains(glm::ivec2 point) const {
    return point.x >= 0 && point.y >= 0 && point.x < columns && point.y < rows;
}

glm::vec2 ArenaSurvey::placeOf(glm::ivec2 point) const {
    return {firstX + kSpacing * static_cast<float>(point.x),
            firstZ + kSpacing * static_cast<float>(point.y)};
}

// The result is not clamped and may lie outside the lattice; standing answers such a point with
// nothing.
glm::ivec2 ArenaSurvey::nearest(glm::vec2 place) const {
    return {static_cast<int>(std::lround((place.x - firstX) / kSpacing)),
            static_cast<int>(std::lround((place.y - firstZ) / kSpacing))};
}

std::optional<float> ArenaSurvey::standing(glm::ivec2 point) const {
    return contains(point) ? ground[indexOf(point)] : std::nullopt;
}

// Counts row by row without a range check: with 5 columns, column 2 of row 1 is 7.
std::size_t ArenaSurvey::indexOf(glm::ivec2 point) const {
    return static_cast<std::size_t>(point.y * columns + point.x);
}

std::optional<LevelProbe::Hit> ArenaSurvey::topAt(glm::vec2 place) const {
    // Starts 1 above the bounds and ends 1 below, so surfaces lying right on them are inside the
    // line.
    return level.firstHit({place.x, level.boundsMax().y + 1.0f, place.y},
                          level.boundsMin().y - 1.0f);
}

// Looks down along three lanes, the centre line and one kFootprint to each side. The two places
// must differ, because the direction is divided by the length. A spot with no surface does not
// block.
bool ArenaSurvey::clearBetween(glm::vec2 from, glm::vec2 to, float ceiling) const {
    const glm::vec2 along = to - from;
    const float length = std::hypot(along.x, along.y);
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * kFootprint;
    for (float t = 0.0f; t <= length; t += kSample) {
        const glm::vec2 centre = from + along * (t / length);
        for (const glm::vec2& offset : {glm::vec2(0.0f), side, -side}) {
            const std::optional<LevelProbe::Hit> top = topAt(centre + offset);
            if (top && top->height > ceiling + kLevel) {
                return false;
            }
        }
    }
    return true;
}

std::optional<float> ArenaSurvey::standingHeight(glm::vec2 centre) const {
    std::optional<float> height;
    for (const glm::vec2& offset :
         {glm::vec2(0.0f), glm::vec2(-kFootprint, -kFootprint), glm::vec2(-kFootprint, kFootprint),
          glm::vec2(kFootprint, -kFootprint), glm::vec2(kFootprint, kFootprint)}) {
        const std::optional<LevelProbe::Hit> top = topAt(centre + offset);
        // Each of the five tops is compared with the one before: 0 then 0.005 counts as level, 0
        // then 0.02 does not.
        if (!top || !top->facesUp || (height && std::abs(top->height - *height) > kLevel)) {
            return std::nullopt;
        }
        height = top->height;
    }
    return height;
}
