#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "PlayerProfile.h"
#include "ScreenView.h"
#include "demo/DemoFile.h"
#include "game/LevelProbe.h"
#include "support/ArenaSurvey.h"
#include "support/ReachWalk.h"

struct Arena;

// A player at the screen, with the limits of a profile: acts on what the screen showed a
// reaction time ago, aims with an error that shrinks while the target stays in view, swings
// the view no faster than a hand, fires when the aim looks on target, tumbles aside when the
// near-miss warning shows, turns where the edge arrows point and, when nothing shows for a
// while, walks the arena (whose ways a player sees) the way the arrows or the view point.
// Its own random draws come from `seed`, never from the game's sequence.
class SimPlayer {
public:
    SimPlayer(const PlayerProfile& profile, const Arena& arena, const LevelProbe& level,
              unsigned seed);

    // The controls for the coming frame at `playTime` seconds since the game began.
    FrameControls decide(double playTime);

private:
    struct Seen {
        double time;
        ScreenView view;
    };
    const ScreenView& delayedView(double playTime) const;
    void chooseTarget(const ScreenView& view, double playTime);
    glm::dvec2 turnTowards(double yaw, double pitch, double dt) const;
    std::uint32_t movement(const ScreenView& view, double playTime);
    std::optional<glm::ivec2> onTheWay() const;
    void chooseGoal(glm::vec2 place, double playTime);
    std::optional<glm::dvec2> walkTowards(glm::vec2 place, double playTime, bool& climbs);
    double randomIn(double low, double high);

    const PlayerProfile& profile;
    ArenaSurvey survey;
    ReachWalk walk;
    std::mt19937 random;
    std::deque<Seen> seen;
    double lastTime = 0.0;

    std::optional<std::uint64_t> target;
    double targetSince = 0.0;
    glm::dvec2 aimOffset{0.0, 0.0};
    double aimOffsetUntil = 0.0;
    double lastSighting = 0.0;

    double dodgeUntil = 0.0;
    std::uint32_t dodgeKeys = 0;
    bool lastWarning = false;
    double strafeUntil = 0.0;
    double nextStrafe = 0.0;
    std::uint32_t strafeKeys = 0;

    // Where the player is walking to when looking for enemies, and the way there.
    std::optional<glm::ivec2> goal;
    double goalSince = 0.0;
    std::vector<std::optional<glm::ivec2>> ways;
    // The arrow the player last turned by, kept while turning.
    std::optional<glm::vec2> arrow;
};
