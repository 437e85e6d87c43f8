#pragma once

// Polls W, S, A, D, space and the left button and passes each active one to the player.
// Does nothing once the game is over.
void handleKeyboard(float time, float dt);

// Turns the camera's target by the cursor's distance from the centre, re-aims the camera
// and puts the cursor back in the centre. Runs in every state.
void handleMouseLook();
