#pragma once

#include <string_view>

#include <glm/vec3.hpp>

// The kinds of enemy. Classic is the game's first enemy and the only one the Classic mode
// spawns; Waves brings the others in from its third and fifth waves.
enum class EnemyKindId { Classic, Heavy, Runner };
inline constexpr int kEnemyKindCount = 3;

// What sets one kind of enemy apart from another; everything else is the enemy's own.
struct EnemyKind {
    const char* name;
    // Shots by others it takes before it goes.
    int hits;
    // Edge length against the player's cube, for its box and its drawing alike.
    float size;
    // A tumble tips the cube over in this many seconds while it slides at this speed: the
    // same distance for every kind, covered faster or slower.
    float tumbleSeconds;
    float tumbleSpeed;
    // Its actions come after a wait of 1 to this many milliseconds.
    int maxDelayMs;
    // Its fire interval in Waves, against the wave's.
    float fireFactor;
    // Points for a kill by the player in the first wave; later waves pay more.
    int points;
    // Its burst is this many times the usual.
    int burstFactor;
    // Its shape, by the model's name: the cube, or a model of its own, read from
    // "Models/NAME.obj" (game/SceneModels.h) and drawn with the cube's programs.
    std::string_view model;
    // 0-255, as the shaders receive it; a heavy darkens with each hit it takes.
    glm::vec3 color;
    glm::vec3 woundedColor;
};

const EnemyKind& enemyKind(EnemyKindId id);
