#pragma once

// SIGINT and SIGTERM as a request to end the game the way Escape does, so a recording or a
// replay can finish its work first. Only the demo modes catch them; the plain game keeps
// the default (the process ends at once), as it always has.
void catchQuitSignals();

// The signal that asked the game to end, or 0.
int quitSignal();

// After the game has finished its work: ends the process by the signal that asked for it,
// so the caller sees the usual status of a process ended by that signal. Returns when no
// signal came.
void endByQuitSignal();
