#pragma once

#include "Sound.h"

// The game's sounds: short mono effects that the game places in the world, and a stereo music
// loop. Each is synthesised from sine tones, sweeps and filtered noise of a fixed seed, so
// every run makes the same samples. All stay well below full scale: the game mixes many at
// once.

// The player's shot: a bright, quick downward chirp, shorter than the time between shots.
Sound makePlayerShot();
// An enemy's shot: a low, buzzy downward sweep with a wobble, told apart at once.
Sound makeEnemyShot();
// A bullet bursting: a short puff of noise with a small pop.
Sound makeBulletBurst();
// An enemy bursting: a soft thump under a falling rush of noise and a glassy sparkle.
Sound makeEnemyBurst();
// A jump: a soft rising whoop.
Sound makeJump();
// A landing: a short low thud.
Sound makeLanding();
// The win: a rising major arpeggio of bell tones.
Sound makeWin();
// The game over: a slow falling minor phrase.
Sound makeGameOver();
// A kill: a punch under two rising bell notes, louder than any shot.
Sound makeKill();
// A life lost: a crunch and a falling, beating wail.
Sound makeLifeLost();
// A hostile shot about to reach the player: two short high pips.
Sound makeNearMiss();
// The menu's click: a tiny wooden tick.
Sound makeMenuClick();
// A calm pad of slow chords under a sparse bell melody, 32 seconds, made on a circle of
// samples so that its end runs on into its start without a seam.
Sound makeMusicLoop();
// The Waves mode's percussion: kick, snare and hats, one two-second bar that loops in step
// with the music; the game fades it in as the fight comes near.
Sound makePercussionLoop();
// The sting that announces a wave: two low hits and a rising fifth.
Sound makeWaveSting();
