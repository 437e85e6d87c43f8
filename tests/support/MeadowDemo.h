#pragma once

// The demo committed in demos/, made by tools/demo-maker: a minute of scripted play with
// godMode, kills, the win and the celebration.
inline constexpr const char* kMeadowDemoPath = "demos/meadow.demo";

// Where it ends. Every replay of it, with a window or without, must end on this line: any
// change to the simulation changes it, so it is updated only on purpose, with the reason in
// the commit message.
inline constexpr const char* kMeadowDemoEnd =
    "Replay end: frames 3600, kills 121, outcome won, state 59ac49d58e11bdf3";

// The Waves demo, made by tools/demo-maker --waves: a game of the Waves mode from a fixed
// seed, played by the same scripted player with three lives until the last is gone.
inline constexpr const char* kWavesDemoPath = "demos/waves.demo";
inline constexpr const char* kWavesDemoEnd =
    "Replay end: frames 5856, kills 34, outcome lost, wave 7, score 32650, state cef234ce6c2fc21c";
