/*
 * Searches breadth-first over a survey's lattice for the points a cube can slide to or from. Both
 * searches take candidates from neighboursOf, which asks just for room to stand, and leave height
 * and clearance to canMove, which judges one direction of travel. Start and goal index the result
 * arrays directly, so they must be points of the lattice.
 */
#include "support/ReachWalk.h"

#include <algorithm>
#include <deque>

#include "support/ArenaSurvey.h"
#include "support/CubeReach.h"

namespace {

const glm::ivec2 kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// Lattice steps to the next point with room to stand: across the edge of a ledge lie one or
// two points where a cube's footprint would straddle it.
constexpr int kLongestSlide = 3;

}  // namespace

std::vector<bool> ReachWalk::reached(glm::ivec2 start, bool forwards) const {
    std::vector<bool> seen(static_cast<std::size_t>(survey.columnCount() * survey.rowCount()));
    std::deque<glm::ivec2> open{start};
    seen[survey.indexOf(start)] = true;
    while (!open.empty()) {
        const glm::ivec2 here = open.front();
        open.pop_front();
        for (const glm::ivec2& there : neighboursOf(here)) {
            // Backwards, the move tested is the one towards here, because drops are free and
            // climbs are not: a cube can leave a ledge higher than kHighestStep but not get back
            // up.
            const bool moves = forwards ? canMove(here, there) : canMove(there, here);
            if (moves && !seen[survey.indexOf(there)]) {
                seen[survey.indexOf(there)] = true;
                open.push_back(there);
            }
        }
    }
    return seen;
}

std::vector<std::optional<glm::ivec2>> ReachWalk::waysTo(glm::ivec2 goal) const {
    std::vector<std::optional<glm::ivec2>> next(
        static_cast<std::size_t>(survey.columnCount() * survey.rowCount()));
    std::deque<glm::ivec2> open{goal};
    next[survey.indexOf(goal)] = goal;
    while (!open.empty()) {
        const glm::ivec2 here = open.front();
        open.pop_front();
        for (const glm::ivec2& there : neighboursOf(here)) {
            // An entry doubles as the mark of a visited point; the first one written comes from
            // the fewest moves, so it must not be replaced.
            if (!next[survey.indexOf(there)] && canMove(there, here)) {
                next[survey.indexOf(there)] = here;
                open.push_back(there);
            }
        }
    }
    return next;
}

std::vector<glm::ivec2> ReachWalk::neighboursOf(glm::ivec2 point) const {
    std::vector<glm::ivec2> found;
    for (const glm::ivec2& step : kSteps) {
        for (int length = 1; length <= kLongestSlide; ++length) {
            const glm::ivec2 next = point + length * step;
            if (survey.standing(next)) {
                found.push_back(next);
                // The nearest standing point ends this direction: slides cross points without
                // room, not one that has it.
                break;
            }
        }
    }
    return found;
}

bool ReachWalk::canMove(glm::ivec2 from, glm::ivec2 to) const {
    const std::optional<float> a = survey.standing(from);
    const std::optional<float> b = survey.standing(to);
    if (!a || !b || *b - *a > kHighestStep) {
        return false;
    }
    return survey.clearBetween(survey.placeOf(from), survey.placeOf(to), std::max(*a, *b));
}
