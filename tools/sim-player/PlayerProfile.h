#pragma once

#include <string_view>
#include <vector>

// The limits of one kind of player at the mouse, from which the simulated player (SimPlayer.h)
// plays. Every value is a person's, not a program's: what they see late, how far their aim is
// off and how fast their hand swings the view.
struct PlayerProfile {
    std::string_view name;
    // Seconds from something showing on the screen to the hand acting on it.
    double reactionSeconds = 0.25;
    // Degrees the aim is off when a target first comes into view...
    double firstAimError = 8.0;
    // ...and once it has stayed in view long enough to settle on...
    double settledAimError = 2.0;
    // ...shrinking by e in this many seconds.
    double settleSeconds = 0.6;
    // The fastest the hand turns the view, in degrees a second.
    double turnDegreesPerSecond = 240.0;
    // The trigger is pulled while the aim is within this many degrees of where the player
    // believes the target is.
    double fireConeDegrees = 4.0;
    // The share of near-miss warnings the player reads and dodges.
    double dodgeShare = 0.6;
    // Seconds without an enemy in sight before the player sets out to look for one.
    double searchAfterSeconds = 2.0;
    // Whether the player tumbles aside now and then while fighting, a harder target.
    bool strafes = true;
};

// The three players the difficulty bench plays: newcomer, regular and expert.
const std::vector<PlayerProfile>& playerProfiles();

// The profile of that name; nullptr for none.
const PlayerProfile* findProfile(std::string_view name);
