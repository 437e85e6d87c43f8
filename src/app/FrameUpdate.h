#pragma once

// Advances the game by one frame: contacts, keyboard, objects and particles once play has
// started, mouse look, light, spawning, then the win rule.
void updateFrame(double time, double dt);
