#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// What the screen of the current game shows a player this frame, and nothing more: the enemies
// in the camera's view that no wall hides (with where they appear), the edge arrows of the
// others and whether the near-miss warning shows (a red arrow or a flashing edge).
struct ScreenView {
    struct Sighting {
        std::uint64_t serial;
        glm::vec3 position;
    };
    std::vector<Sighting> enemies;
    // Unit directions on the screen (y down) of the arrows for enemies out of view.
    std::vector<glm::vec2> arrows;
    bool warning = false;
};

// The view of a screen of `screenSize` pixels.
ScreenView lookAtScreen(glm::vec2 screenSize);
