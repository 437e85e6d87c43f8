#pragma once

// The calm between two waves, with the banner that announces the next, in game seconds.
inline constexpr double kCalmSeconds = 3.0;
// A wave's enemies arrive one after another, this far apart, rather than all at once.
inline constexpr double kSpawnSpacing = 0.35;
// A life is offered after every this many waves, as a pickup (game/LifePickup.h).
inline constexpr int kWavesPerLife = 5;

// The Waves mode's spawning, once a frame in place of the Classic top-up: a calm announces
// each wave; its enemies then arrive over a few seconds; the wave ends when the last of
// them is gone, and the next calm begins. Nothing comes once the game is over.
void runWaves(float time);

// Whether the "WAVE n" banner shows: in the calm before wave n.
bool waveBannerShown();
