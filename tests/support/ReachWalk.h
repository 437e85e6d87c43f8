#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

class ArenaSurvey;

// Where a cube gets to over a survey's lattice with the moves it really has: a slide to a
// neighbouring point, or across the points without room to stand at the edge of a ledge, along
// the axes; up by at most kHighestStep (support/CubeReach.h), down by any height; never
// through anything higher than the two grounds.
class ReachWalk {
public:
    explicit ReachWalk(const ArenaSurvey& survey) : survey(survey) {}

    // For every lattice point (by the survey's indexOf), whether it is reached from `start`
    // (forwards) or `start` is reached from it.
    std::vector<bool> reached(glm::ivec2 start, bool forwards) const;

    // For every lattice point from which `goal` is reached, the next point on a shortest way
    // there (the goal's own entry is the goal); none elsewhere.
    std::vector<std::optional<glm::ivec2>> waysTo(glm::ivec2 goal) const;

private:
    std::vector<glm::ivec2> neighboursOf(glm::ivec2 point) const;
    bool canMove(glm::ivec2 from, glm::ivec2 to) const;

    const ArenaSurvey& survey;
};
