#pragma once

// The scene update pass: updates every object in list order, applies the game over, kill
// and win removal rules, emits bursts and destroys marked objects. Destruction happens
// only here, so contact responses and updates merely set flags.
void updateScene(float time, float dt);
