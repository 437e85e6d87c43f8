#pragma once

#include "config/Settings.h"
#include "platform/InputSource.h"
#include "play/Controls.h"
#include "play/Game.h"

// The process-wide records a test may change, back as a fresh process has them: the shipped
// settings, no source of input, mouse look that has seen no window yet, and a Waves game's seed
// read from the clock again. Fixtures call it
// before and after each test, so no test plays with what another left behind.
inline void resetProcessState() {
    settings = computeSettings(ConfigMap{});
    input = nullptr;
    resetMouseLook();
    fixGameSeed(std::nullopt);
}
