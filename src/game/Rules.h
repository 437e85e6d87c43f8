#pragma once

#include "game/GameModes.h"

class ModelInstance;

// The celebration after the win spawns one enemy this often, in seconds.
inline constexpr double kCelebrationInterval = 0.4;
// A player who lost a life but not the game cannot be hit for this long, in game seconds.
inline constexpr double kInvulnerableSeconds = 2.0;

// The settings the rules follow, handed down as values by the app, the one layer that reads
// the configuration.
struct GameRules {
    int numEnemies = 10;
    int killsToWin = 20;
    bool godMode = false;
    bool drawParticles = true;
    int particleCount = 10;
    // Hostile hits the player takes before the game is over; 1 is the game as designed.
    int lives = 1;
    GameMode mode = GameMode::Classic;
};

// The game's rules, all in one place. Where the game stands is the GameState record; the
// frame update applies the rules in a fixed order: the scene update pass judges every object
// right after its update and bids farewell to every removed one, then come the enemies'
// spawns and the win. The light and the renderer read the outcomes at the end.

// Right after an object's update, in this order: once the kill target is reached every enemy
// goes; a hit player seen while the game is on bursts and loses a life, which ends the game
// when it was the last one, unless god mode keeps the hit without consequence; once the
// game is decided, enemies hold their fire. A player who keeps playing has its hit flag
// cleared and cannot be hit for kInvulnerableSeconds: shots that touch it then burst
// against it and do nothing else.
void judgeObject(ModelInstance& object, float time, const GameRules& rules);

// A removed object's last moment, while its position is still valid: an enemy bursts in big
// pieces, a bullet in small ones. What counts as a kill, and whether it scores, is the mode's
// (game/GameModes.h): in the Classic mode every enemy that goes, as designed.
void farewell(const ModelInstance& object, float time, const GameRules& rules);

// The waves of a mode that plays them (game/Waves.h); in the Classic mode, keeps numEnemies
// enemies alive while the game is on. After the win, and only while play
// runs (the scene update pass removes each celebratory enemy on its first pass), spawns one
// enemy 0.4 s after the win, the game over or the previous one.
void spawnEnemies(float time, const GameRules& rules);

// Declared once, in the first frame that finds the kill target reached, whether or not the
// game is over by then: prints "YOU WON!!! TIME: " and the clock. A mode without a kill
// target has no win.
void applyWinRule(float time, const GameRules& rules);

// Once the game is over the light stays where it last was and shines no more.
bool lightIsOut();

// Lives the player still has: all of them at the start, with those gained between waves,
// none once the game is over.
int livesLeft(const GameRules& rules);

// The player blinks while it cannot be hit. Called last in a frame's update, with the
// frame's time, for the drawing alone: nothing in the simulation reads the blink.
void updateBlink(float time);

// A hit player vanishes from every pass, its shadow included, unless god mode keeps it; a
// blinking player vanishes in the dark half of each blink.
bool isShown(const ModelInstance& object, bool godMode);
