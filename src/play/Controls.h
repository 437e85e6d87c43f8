#pragma once

// Polls W, S, A, D, space, the left button and the gamepad and passes each active control to
// the player. Does nothing once the game is over. A frame simulated in several steps calls it
// once a step; a key or button pressed since the previous frame acts only in the first step
// (`firstStep`), one held through the frame in every step.
void handleKeyboard(float time, float dt, bool firstStep = true);

// Turns the camera's target by the gamepad's right stick for a frame of `dt` seconds. Runs
// in every state, before handleMouseLook re-aims the camera.
void handleStickLook(float dt);

// Turns the camera's target by the cursor's distance from the centre, re-aims the camera
// and puts the cursor back in the centre (the middle of the window at its current size). Runs
// in every state; while the window lacks the focus the cursor is neither read nor moved, and
// the first frame with the focus back, or with a centre moved by a resize, only re-centres it.
void handleMouseLook();

// Forgets what mouse look saw of the last game's window, its focus and its centre, so that
// a new game reads its first cursor travel as the first game of the process does.
void resetMouseLook();

// Escape, or Back on the gamepad in the player's hands: never a replay's recorded Back.
bool quitRequested();
