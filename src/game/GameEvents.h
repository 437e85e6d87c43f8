#pragma once

#include <vector>

#include <glm/vec3.hpp>

enum class Role;

// What a listener outside the simulation (sound, screen effects) may answer in a frame.
enum class GameEventKind {
    // A cube fired; `who` tells the player's shots from an enemy's.
    Shot,
    // A bullet or an enemy was destroyed and burst; `who` tells which.
    Burst,
    // A cube left the ground, or came back down on it at the end of a jump.
    Jump,
    Landing,
    Won,
    GameOver,
    // A hostile hit took one of the player's lives and the game goes on; the hit that takes
    // the last life is the GameOver instead.
    LifeLost,
    // A shot took one of the hits an enemy can take, and it fights on.
    Wounded,
    // An enemy that went counts as a kill: every one in the Classic mode, only those the
    // player's shots destroyed in the Waves mode. It follows the enemy's Burst.
    Kill,
    // The Waves mode: the calm before a wave began with its banner, the wave's enemies began
    // to come, and the player took the life offered after a run of waves.
    WaveAnnounced,
    WaveBegun,
    LifeGained,
};

struct GameEvent {
    GameEventKind kind;
    Role who;
    // Where it happened, in world units.
    glm::vec3 position;
};

// The events of the frame being updated, in the order they happened. The frame update clears
// the list before its first step and the game only appends to it: nothing in the simulation
// reads it back, so whatever answers an event can never change the game or its random
// sequence. The list keeps its capacity, so a frame allocates only when it holds more events
// than any frame before it.
class GameEvents {
public:
    void clear() { events.clear(); }
    void record(GameEventKind kind, Role who, glm::vec3 position) {
        events.push_back({kind, who, position});
    }
    const std::vector<GameEvent>& all() const { return events; }

private:
    std::vector<GameEvent> events;
};

extern GameEvents gameEvents;
