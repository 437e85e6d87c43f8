#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "audio/SoundId.h"

struct GameEvent;

// A sound to start: which, where, and how much it matters when the sources run out.
struct SoundCue {
    SoundId sound;
    glm::vec3 position;
    // Played at the listener rather than in the world: the win, the game over.
    bool atListener = false;
    // Higher keeps its source against lower when the pool is full.
    int priority = 0;
    // The playback rate against the recorded one, and a factor on the effects' gain.
    float pitch = 1.0f;
    float level = 1.0f;
};

// The sound that answers a game event, if any. The player's own shots, jumps and landings
// come from the player (they happen there, and the camera always faces the player); the
// end of a game and a lost life are heard at the listener.
std::optional<SoundCue> cueOf(const GameEvent& event);

// A kill heard at the listener over the burst it comes with, so that every kill stands out
// from the shots wherever it happens; none for other events, an enemy's burst that is no kill
// (one enemy's shot destroying another in the Waves mode) among them.
std::optional<SoundCue> confirmationOf(const GameEvent& event);
