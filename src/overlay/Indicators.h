#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// A hostile shot warns when it will pass this near the player's centre: the player's cube
// (1.2 units from centre to face) and the shot's own half size (0.33) touch face on at 1.53,
// and a little margin covers a tumble's reach...
inline constexpr float kThreatDistance = 1.8f;
// ...within this many seconds, flying on as it flies now: enough to jump or tumble aside.
inline constexpr float kThreatSeconds = 0.45f;

enum class ScreenEdge { Left, Right, Top, Bottom };

// What the warnings are made from: where the enemies are and the shots not fired by the
// player, each shot with the serial number of the cube that fired it.
struct IndicatorScene {
    struct Enemy {
        std::uint64_t serial;
        glm::vec3 position;
    };
    struct Shot {
        std::uint64_t shooter;
        glm::vec3 position;
        // Units per second.
        glm::vec3 velocity;
    };
    glm::vec3 player{0.0f};
    std::vector<Enemy> enemies;
    std::vector<Shot> hostileShots;
    // Lives on offer (the Waves mode's pickups), which a player out of sight of them must
    // still be able to find.
    std::vector<glm::vec3> pickups;
};

// A small arrow just inside the screen's border, pointing the way something out of view lies.
// Positions in pixels from the top-left corner, y growing downwards, as the overlay draws.
struct EdgeArrow {
    glm::vec2 position{0.0f};
    // Unit length, in screen pixels' directions.
    glm::vec2 direction{0.0f};
    ScreenEdge edge = ScreenEdge::Bottom;
    // Red: a shot on its way from there will pass close.
    bool threat = false;
    // Green: a life on offer lies there.
    bool pickup = false;
};

struct Indicators {
    std::vector<EdgeArrow> arrows;
    // The edges to flash, by ScreenEdge: a shot in view that will pass close comes from there.
    std::array<bool, 4> flashes{};
};

// Where a world point appears on a screen of `screenSize` pixels seen through `camera`
// (projection times view): whether it is in view, and the direction from the screen's centre
// towards it, which for a point behind the eye points the way one would turn to face it.
struct ScreenPlace {
    bool inView = false;
    glm::vec2 direction{0.0f, 1.0f};
};
ScreenPlace screenPlace(const glm::mat4& camera, glm::vec2 screenSize, const glm::vec3& world);

// Where the line from the screen's centre in `direction` meets the border, `inset` pixels in,
// and which edge that is.
EdgeArrow edgeArrow(glm::vec2 screenSize, glm::vec2 direction, float inset);

// Whether a shot at `position` flying with `velocity` will pass within kThreatDistance of
// `target` in the next kThreatSeconds (nearer now counts too).
bool threatens(const glm::vec3& position, const glm::vec3& velocity, const glm::vec3& target);

// How many of the scene's hostile shots threaten the player.
int threatCount(const IndicatorScene& scene);

// The arrows for the enemies out of view, red for those with a threatening shot on its way,
// then one for each pickup out of view;
// a threatening shot whose shooter is in view or gone gets its own red arrow when it is out
// of view itself, and flashes the edge it comes from when it is in view.
Indicators indicators(const IndicatorScene& scene, const glm::mat4& camera, glm::vec2 screenSize,
                      float inset);

// A rectangle of the screen in pixels, as EdgeArrow places them: a panel of the display.
struct ScreenBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// Moves every arrow that comes within `clearance` of one of `boxes` along its edge, to the
// nearer side of the box that lies on the screen, so no arrow covers a panel's text.
void keepArrowsClear(std::vector<EdgeArrow>& arrows, const std::vector<ScreenBox>& boxes,
                     float clearance, glm::vec2 screenSize);

// The scene of the current game: the enemies and the shots in the instance list that the
// player did not fire.
IndicatorScene currentIndicatorScene();
