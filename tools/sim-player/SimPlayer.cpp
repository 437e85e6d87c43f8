#include "SimPlayer.h"

#include <algorithm>
#include <cmath>

#include <GLFW/glfw3.h>
#include <glm/geometric.hpp>

#include "config/Settings.h"
#include "game/Arena.h"
#include "game/GameState.h"
#include "game/Player.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;
// The first control (a jump) starts play, as a player's first key does.
constexpr double kFirstControlAt = 0.5;
// The hand's error wanders to a new direction this often.
constexpr double kTremorSeconds = 0.3;
// A dodge is a tumble or two aside.
constexpr double kDodgeSeconds = 0.35;
// A player who moves between shots does so every few seconds, for a tumble or two.
constexpr double kStrafeSeconds = 0.3;
constexpr double kLeastStrafeGap = 1.5;
constexpr double kMostStrafeGap = 3.5;
// Looking for enemies, the player heads this far the way they seem to be, and picks a new
// place once there or after this long.
constexpr float kSearchReach = 16.0f;
constexpr float kThere = 3.0f;
constexpr double kLongestLeg = 5.0;
// Walking forwards only when the way ahead lies within this many degrees of the view.
constexpr double kAheadDegrees = 30.0;
// A rise the player jumps for.
constexpr float kClimb = 0.5f;
constexpr int kLookAhead = 2;
// The pitch a player keeps while looking around: level, a little down at the ground ahead.
constexpr double kRestPitch = 5.0;

double wrapDegrees(double degrees) {
    return std::remainder(degrees, 360.0);
}

std::uint32_t bitOf(const std::vector<DemoControl>& table, int code) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].code == code) {
            return 1u << i;
        }
    }
    return 0;
}

std::uint32_t key(int code) {
    return bitOf(demoKeys(), code);
}

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// The world heading (degrees, the game's yaw) of a thing an arrow points at: up on the screen
// is ahead, right is to the right, which lowers the yaw, down is behind.
double arrowYaw(glm::vec2 arrow) {
    return player->yaw - std::atan2(arrow.x, -arrow.y) * kDegreesPerRadian;
}

glm::vec2 headingVector(double yaw) {
    const double radians = yaw / kDegreesPerRadian;
    return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

}  // namespace

SimPlayer::SimPlayer(const PlayerProfile& profile, const Arena&, const LevelProbe& level,
                     unsigned seed)
    : profile(profile), survey(level), walk(survey), random(seed) {}

double SimPlayer::randomIn(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

const ScreenView& SimPlayer::delayedView(double playTime) const {
    // The newest view at least a reaction time old; the oldest kept at the start.
    const double then = playTime - profile.reactionSeconds;
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
        if (it->time <= then) {
            return it->view;
        }
    }
    return seen.front().view;
}

void SimPlayer::chooseTarget(const ScreenView& view, double playTime) {
    if (!view.enemies.empty()) {
        lastSighting = playTime;
    }
    const auto stillSeen = [&](std::uint64_t serial) {
        return std::any_of(view.enemies.begin(), view.enemies.end(),
                           [&](const ScreenView::Sighting& s) { return s.serial == serial; });
    };
    if (target && stillSeen(*target)) {
        return;
    }
    target.reset();
    float nearest = 0.0f;
    for (const ScreenView::Sighting& sighting : view.enemies) {
        const float distance = glm::length(sighting.position - player->position);
        if (!target || distance < nearest) {
            target = sighting.serial;
            nearest = distance;
        }
    }
    if (target) {
        targetSince = playTime;
        aimOffsetUntil = 0.0;
        goal.reset();
    }
}

glm::dvec2 SimPlayer::turnTowards(double yaw, double pitch, double dt) const {
    const double most = profile.turnDegreesPerSecond * dt;
    const double turnYaw = std::clamp(wrapDegrees(yaw - player->yaw), -most, most);
    const double turnPitch = std::clamp(pitch - player->pitch, -most, most);
    const double pixelsPerDegree = 1.0 / settings.mouseSensitivity;
    // Whole pixels, as a mouse reports them; right lowers the yaw, down raises the pitch.
    return {std::round(-turnYaw * pixelsPerDegree),
            std::round(turnPitch * pixelsPerDegree * (settings.invertMouseY ? -1.0 : 1.0))};
}

// The lattice point the player stands at with a way on to the goal: on an edge or in a
// jump's arc the nearest point may have none, and a neighbour stands in.
std::optional<glm::ivec2> SimPlayer::onTheWay() const {
    const glm::ivec2 at = survey.nearest(flat(player->position));
    for (int ring = 0; ring <= 2; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dz = -ring; dz <= ring; ++dz) {
                const glm::ivec2 p = at + glm::ivec2(dx, dz);
                if (survey.contains(p) && ways[survey.indexOf(p)]) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

void SimPlayer::chooseGoal(glm::vec2 place, double playTime) {
    goal.reset();
    goalSince = playTime;
    // The nearest lattice point with room to stand: in a narrow way, or mid-jump, the very
    // nearest may have none.
    const glm::ivec2 nearest = survey.nearest(flat(player->position));
    std::optional<glm::ivec2> start;
    for (int ring = 0; ring <= 2 && !start; ++ring) {
        for (int dx = -ring; dx <= ring && !start; ++dx) {
            for (int dz = -ring; dz <= ring && !start; ++dz) {
                const glm::ivec2 p = nearest + glm::ivec2(dx, dz);
                if (survey.contains(p) && survey.standing(p)) {
                    start = p;
                }
            }
        }
    }
    if (!start) {
        return;
    }
    const glm::ivec2 at = *start;
    const std::vector<bool> reachable = walk.reached(at, true);
    const glm::ivec2 wanted = survey.nearest(place);
    for (int ring = 0; ring <= 6 && !goal; ++ring) {
        for (int dx = -ring; dx <= ring && !goal; ++dx) {
            for (int dz = -ring; dz <= ring && !goal; ++dz) {
                const glm::ivec2 p = wanted + glm::ivec2(dx, dz);
                if (survey.contains(p) && reachable[survey.indexOf(p)] && p != at) {
                    goal = p;
                }
            }
        }
    }
    if (goal) {
        ways = walk.waysTo(*goal);
    }
}

std::optional<glm::dvec2> SimPlayer::walkTowards(glm::vec2 place, double playTime, bool& climbs) {
    const glm::vec2 here = flat(player->position);
    if (!goal || glm::length(survey.placeOf(*goal) - here) < kThere ||
        playTime - goalSince > kLongestLeg || !onTheWay()) {
        chooseGoal(place, playTime);
    }
    const std::optional<glm::ivec2> standing = goal ? onTheWay() : std::nullopt;
    if (!standing) {
        goal.reset();
        return std::nullopt;
    }
    glm::ivec2 ahead = *standing;
    const std::optional<float> ground = survey.standing(ahead);
    climbs = false;
    for (int i = 0; i < kLookAhead; ++i) {
        const std::optional<glm::ivec2> step = ways[survey.indexOf(ahead)];
        if (!step || *step == ahead) {
            break;
        }
        ahead = *step;
        const std::optional<float> there = survey.standing(ahead);
        climbs = climbs || (ground && there && *there > *ground + kClimb);
    }
    const glm::vec2 towards =
        (ahead == *standing ? survey.placeOf(*goal) : survey.placeOf(ahead)) - here;
    return glm::dvec2(std::atan2(towards.x, towards.y) * kDegreesPerRadian, kRestPitch);
}

std::uint32_t SimPlayer::movement(const ScreenView& view, double playTime) {
    std::uint32_t keys = 0;
    // A warning newly read: tumble aside, now and then with a jump, if this player reads it.
    if (view.warning && !lastWarning && randomIn(0.0, 1.0) < profile.dodgeShare) {
        dodgeUntil = playTime + kDodgeSeconds;
        dodgeKeys = randomIn(0.0, 1.0) < 0.5 ? key(GLFW_KEY_A) : key(GLFW_KEY_D);
        if (randomIn(0.0, 1.0) < 0.5) {
            dodgeKeys |= key(GLFW_KEY_SPACE);
        }
    }
    lastWarning = view.warning;
    if (playTime < dodgeUntil) {
        return dodgeKeys;
    }
    if (target && profile.strafes) {
        if (playTime >= nextStrafe) {
            strafeUntil = playTime + kStrafeSeconds;
            nextStrafe = strafeUntil + randomIn(kLeastStrafeGap, kMostStrafeGap);
            strafeKeys = randomIn(0.0, 1.0) < 0.5 ? key(GLFW_KEY_A) : key(GLFW_KEY_D);
        }
        if (playTime < strafeUntil) {
            keys |= strafeKeys;
        }
    }
    return keys;
}

FrameControls SimPlayer::decide(double playTime) {
    const double dt = playTime - lastTime;
    lastTime = playTime;
    FrameControls frame;
    if (playTime < kFirstControlAt) {
        return frame;
    }
    if (!gameState.playStarted) {
        frame.keys = key(GLFW_KEY_SPACE);
        return frame;
    }
    const glm::vec2 screen(settings.screenWidth, settings.screenHeight);
    seen.push_back({playTime, lookAtScreen(screen)});
    while (seen.size() > 2 && seen[1].time <= playTime - profile.reactionSeconds) {
        seen.pop_front();
    }
    const ScreenView& view = delayedView(playTime);
    chooseTarget(view, playTime);
    frame.keys = movement(view, playTime);

    if (target) {
        const auto sighting =
            std::find_if(view.enemies.begin(), view.enemies.end(),
                         [&](const ScreenView::Sighting& s) { return s.serial == *target; });
        // Bullets leave one unit above the player's centre.
        const glm::vec3 d = sighting->position - (player->position + glm::vec3(0.0f, 1.0f, 0.0f));
        const double yaw = std::atan2(d.x, d.z) * kDegreesPerRadian;
        const double pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * kDegreesPerRadian;
        if (playTime >= aimOffsetUntil) {
            const double inView = playTime - targetSince;
            const double error =
                profile.settledAimError + (profile.firstAimError - profile.settledAimError) *
                                              std::exp(-inView / profile.settleSeconds);
            const double angle = randomIn(0.0, 2.0 * M_PI);
            const double size = error * std::sqrt(randomIn(0.0, 1.0));
            aimOffset = {size * std::cos(angle), size * std::sin(angle)};
            aimOffsetUntil = playTime + kTremorSeconds;
        }
        const double aimYaw = yaw + aimOffset.x;
        const double aimPitch = pitch + aimOffset.y;
        frame.cursorOffset = turnTowards(aimYaw, aimPitch, dt);
        const double off = std::hypot(wrapDegrees(aimYaw - player->yaw), aimPitch - player->pitch);
        if (off < profile.fireConeDegrees && !gameState.gameOver) {
            frame.buttons = bitOf(demoButtons(), GLFW_MOUSE_BUTTON_LEFT);
        }
        arrow.reset();
        return frame;
    }

    // Nothing in sight. Arrows first: turn the way the nearest one points.
    const bool searching = playTime - lastSighting > profile.searchAfterSeconds;
    if (!view.arrows.empty() && !goal) {
        arrow = view.arrows.front();
        frame.cursorOffset = turnTowards(arrowYaw(*arrow), kRestPitch, dt);
        if (!searching) {
            return frame;
        }
    }
    if (!searching || gameState.gameOver) {
        frame.cursorOffset = turnTowards(player->yaw, kRestPitch, dt);
        return frame;
    }
    // Then go and look: the way an arrow points, or on ahead where the view looks.
    const double heading = view.arrows.empty() ? player->yaw : arrowYaw(view.arrows.front());
    const glm::vec2 place = flat(player->position) + headingVector(heading) * kSearchReach;
    bool climbs = false;
    const std::optional<glm::dvec2> way = walkTowards(place, playTime, climbs);
    if (!way) {
        // Nowhere to go that way: turn a little and look again.
        frame.cursorOffset = turnTowards(player->yaw + 45.0, kRestPitch, dt);
        return frame;
    }
    frame.cursorOffset = turnTowards(way->x, way->y, dt);
    if (std::abs(wrapDegrees(way->x - player->yaw)) < kAheadDegrees) {
        frame.keys |= key(GLFW_KEY_W);
    }
    if (climbs) {
        frame.keys |= key(GLFW_KEY_SPACE);
    }
    return frame;
}
