#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

// Where enemies appear: every whole x from minX to maxX and every whole z from minZ to maxZ
// (both ends included), at `height` above the level's origin, from where they fall.
struct SpawnArea {
    int minX = -47;
    int minZ = -47;
    int maxX = 46;
    int maxZ = 46;
    float height = 40.0f;

    bool operator==(const SpawnArea&) const = default;
};

// Keeps enemies out of the player's quarter of the x and z axes: an enemy whose x lies on the
// player's side of x = 0 goes `gap` to `gap + depth - 1` units onto the far side of z = 0.
struct QuadrantRule {
    int gap = 7;
    int depth = 40;

    bool operator==(const QuadrantRule&) const = default;
};

// The arena file an arena was read from, and the line each key was read on, so that a fault
// found later (against the model) still names its line.
struct ArenaSource {
    std::string file;
    std::map<std::string, int, std::less<>> lines;

    bool operator==(const ArenaSource&) const = default;
};

// Everything that makes one arena: the level, where the player starts, where enemies appear,
// how far bullets fly, the light, the far plane, the decoration and the sky. Read from an
// arena file at start-up or when a new game chooses another arena, and read-only in between.
// The values here are the meadow's, so code and tests that never read a file play there.
struct Arena {
    // The file's name without ".arena": what config.cfg, --arena and demos call it.
    std::string name = "meadow";
    std::string title = "Meadow";
    std::string description =
        "A walled meadow with pillars for cover, low walls to jump and a cow above the centre.";

    // The level model as the importer opens it, and where the level stands in the world.
    std::string modelFile = "Assets/Models/world2.obj";
    glm::vec3 modelPlace{0.0f, -1.0f, 0.0f};
    // 0-255 scale. The texture is a path under "Assets/"; empty means the surface texture the
    // complexTexture setting chooses for the cubes.
    glm::vec3 color{192.0f, 158.0f, 233.0f};
    std::string texture;

    // The player's cube at the start, and its heading in degrees.
    glm::vec3 start{-40.0f, 20.0f, 40.0f};
    float startYaw = 135.0f;

    // One or more; with more than one, each enemy draws its area first.
    std::vector<SpawnArea> spawnAreas{SpawnArea{}};
    std::optional<QuadrantRule> quadrants = QuadrantRule{};

    // A bullet beyond this on any axis has left the level for good and is removed.
    float bulletRange = 100.0f;
    // The light before it first follows the player, and how far it reaches.
    glm::vec3 lightStart{0.0f, 0.0f, 0.0f};
    float lightReach = 100.0f;
    // The share of light every surface gets without the lamp, 0 to 1 (marbleDoomMode puts it
    // at 0 everywhere), and the share of their colour enemies show with no light at all: in
    // an arena without ambient light they glow, or the dark would hide them.
    float ambient = 0.5f;
    float enemyGlow = 0.0f;
    // The same for the player's cube, its shots and the life pickup: the lamp shines ahead of
    // the cube, so in the dark the side the camera sees would be black.
    float playerGlow = 0.0f;
    // The camera's far clipping distance.
    float farPlane = 300.0f;
    // Above 0, the level is drawn in square tiles this many units wide, and each pass leaves
    // out the tiles its tallest columns hide: for levels of solid columns, whose tall walls
    // hide much of what lies ahead. 0 draws the level whole.
    float occlusionTile = 0.0f;
    // Where the decorative cow floats; none for an arena without it.
    std::optional<glm::vec3> cowPlace = glm::vec3{0.0f, 11.0f, 5.0f};
    // The colour behind everything, 0-255 scale.
    glm::vec3 sky{225.0f, 209.0f, 244.0f};
    // The music played while the game runs, a path under "Assets/".
    std::string music = "Sound/music.ogg";
    // The Waves mode's percussion over it, one bar in the music's tempo, looped in step with it.
    std::string percussion = "Sound/percussion.ogg";

    ArenaSource source;

    bool operator==(const Arena&) const = default;
};

// The arena in play. Start-up and a new game on another arena replace it; nothing else writes
// it.
extern Arena arena;
