#pragma once

struct GameRules;

// The scene update pass: updates every object in list order, has the rules judge each right
// after its update, and destroys the marked ones after their farewell. Destruction happens
// only here (and when a new game begins), so contact responses and updates merely set flags.
void updateScene(float time, float dt, const GameRules& rules);
