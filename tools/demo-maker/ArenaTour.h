#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "assets/ModelImport.h"
#include "game/LevelProbe.h"
#include "support/ArenaSurvey.h"
#include "support/ReachWalk.h"

struct Arena;

// A scripted player who tours an arena: from the start to the middle of every spawn area in
// turn and back, by the shortest way the reachability walk finds over the arena's ground,
// turning as a hand on a mouse would, tumbling forwards and jumping where the way climbs.
class ArenaTour {
public:
    explicit ArenaTour(const Arena& arena);

    // The cursor travel (pixels) that turns towards the way ahead, and whether the way ahead
    // lies in front (tumble forwards) and climbs (jump). Advances to the next place once the
    // player is there, or gives up on a place it has not come closer to for a while.
    struct Step {
        glm::dvec2 cursorTravel{0.0, 0.0};
        bool forwards = false;
        bool climbs = false;
    };
    Step next(double playTime);

    // How many places the tour has reached so far (not counting those it gave up on).
    int placesReached() const { return reached; }

private:
    glm::ivec2 whereThePlayerIs();
    void moveOn(double playTime);

    ModelFile model;
    LevelProbe probe;
    ArenaSurvey survey;
    ReachWalk walk;
    std::vector<glm::vec2> places;
    std::vector<std::vector<std::optional<glm::ivec2>>> ways;
    std::size_t place = 1;
    int reached = 0;
    glm::ivec2 lastKnown{0, 0};
    float closest = 1.0e9f;
    double closestSince = 0.0;
};
