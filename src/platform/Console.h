#pragma once

// The console pause of a fatal start-up error. It waits for Enter only when standard
// input is a terminal, so a failing start-up under CI or a test harness never hangs.
void consolePause();

// Ends the process the way every fatal start-up failure does: the message is already on
// standard error; pause, then exit with status -1 and no clean-up.
[[noreturn]] void endProgram();
