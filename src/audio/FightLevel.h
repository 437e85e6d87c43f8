#pragma once

// Enemies this near the player, in world units, count towards the fight.
inline constexpr float kFightDistance = 30.0f;

// What the music hears of the fight in one frame.
struct FightMoment {
    // Enemies within kFightDistance of the player.
    int enemiesNear = 0;
    // Between waves, or no Waves game at all: the percussion goes quiet.
    bool calm = true;
    // Seconds since the wave's enemies began to come.
    double sinceWaveBegun = 0.0;
};

// How loud the percussion layer plays over the music, 0 to 1: it swells as each wave
// begins, follows the number of enemies near, and dies away in the calm. It moves towards
// that target smoothly, faster in than out, so a kill does not cut the beat off.
class FightLevel {
public:
    // Once a frame, `dt` seconds after the last; returns the new level.
    float follow(const FightMoment& moment, double dt);
    float level() const { return current; }

    // What the level heads for in `moment`.
    static float target(const FightMoment& moment);

private:
    float current = 0.0f;
};
