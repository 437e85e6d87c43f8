#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "game/LevelProbe.h"

// An arena's ground as a cube finds it, looked at with lines straight down through the level
// on every point of a square lattice over its bounds: where a cube has room to stand (the
// same upward face under the whole of its footprint) and at what height.
class ArenaSurvey {
public:
    // The lattice runs over even coordinates, the centres of the cells the generator builds
    // the levels from.
    static constexpr float kSpacing = 2.0f;

    explicit ArenaSurvey(const LevelProbe& level);

    int columnCount() const { return columns; }
    int rowCount() const { return rows; }
    bool contains(glm::ivec2 point) const;
    glm::vec2 placeOf(glm::ivec2 point) const;
    // The lattice point nearest to a place.
    glm::ivec2 nearest(glm::vec2 place) const;
    // The height of the ground a cube stands on there, if it has room.
    std::optional<float> standing(glm::ivec2 point) const;
    // One number per lattice point, for tables over the lattice.
    std::size_t indexOf(glm::ivec2 point) const;

    // The highest surface under a place, if any.
    std::optional<LevelProbe::Hit> topAt(glm::vec2 place) const;

    // Whether a cube slides from one place to another in a straight line without meeting
    // anything higher than `ceiling`: the band its footprint sweeps.
    bool clearBetween(glm::vec2 from, glm::vec2 to, float ceiling) const;

private:
    std::optional<float> standingHeight(glm::vec2 centre) const;

    const LevelProbe& level;
    float firstX = 0.0f;
    float firstZ = 0.0f;
    int columns = 0;
    int rows = 0;
    std::vector<std::optional<float>> ground;
};
