#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A fingerprint of where the game stands: every scene object's type, position and
// orientation bit for bit, in scene order, the counters and outcome of the game state and
// the player's state. Two games that played alike give the same value; any difference in
// the simulation almost surely changes it.
std::uint64_t sceneHash();

// "won", "lost" or "playing".
std::string_view gameOutcome();

// The line a replayed or recorded game ends with:
// "<what> end: frames N, kills K, outcome won|lost|playing, state XXXXXXXXXXXXXXXX", with
// ", wave W, score S" before the state in a Waves game.
std::string gameEndLine(std::string_view what, std::int64_t frames);
