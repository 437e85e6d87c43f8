#pragma once

#include "config/Settings.h"
#include "platform/InputSource.h"
#include "play/Controls.h"

// The process-wide records a test may change, back as a fresh process has them: the shipped
// settings, no source of input, and mouse look that has seen no window yet. Fixtures call it
// before and after each test, so no test plays with what another left behind.
inline void resetProcessState() {
    settings = computeSettings(ConfigMap{});
    input = nullptr;
    resetMouseLook();
}
