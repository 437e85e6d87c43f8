#pragma once

// The calm between two waves, with the banner that announces the next, in game seconds.
inline constexpr double kCalmSeconds = 3.0;
// A wave's enemies arrive one after another, this far apart, rather than all at once.
inline constexpr double kSpawnSpacing = 0.35;
// A Waves game begins with its own lives, more than the Classic game's one: a first wave
// should be one a newcomer lives through. A player who sets lives to anything but the
// shipped one gets those instead.
inline constexpr int kWavesStartingLives = 3;
inline constexpr int kShippedLives = 1;
int wavesStartingLives(int livesSetting);

// A life is offered after every this many waves, as a pickup (game/LifePickup.h).
inline constexpr int kWavesPerLife = 5;
// A wave in which nobody has hit anybody for this long, in game seconds, is one whose enemies
// the player cannot find (a far corner of a maze, another causeway): they come looking.
inline constexpr double kComeLookingSeconds = 12.0;

// The Waves mode's spawning, once a frame in place of the Classic top-up: a calm announces
// each wave; its enemies then arrive over a few seconds; the wave ends when the last of
// them is gone, and the next calm begins. Once every enemy of the wave has come, a wave
// kComeLookingSeconds without a hit either way drops its enemies in again around the player,
// over floor in its sight where there is such. Nothing comes once the game is over.
void runWaves(float time);

// Whether the "WAVE n" banner shows: in the calm before wave n.
bool waveBannerShown();
