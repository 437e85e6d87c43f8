#pragma once

#include <string>

#include "app/DemoFile.h"

// The start-up scene without GPU resources: the models imported and the objects created in
// the window's start-up order, plain materials, the camera and the light, and the random
// sequence from its start, as a new process has it. The scene must be empty.
void startSceneWithoutGpu();

// --replay FILE --no-window: the demo played on the game logic alone, with no window and no
// GL, as fast as it goes. Starts the scene without GPU resources, plays every frame, tears the
// scene down and returns the end line. The settings must already be the demo's (replaySettings) and
// the scene empty, as at program start.
std::string replayWithoutWindow(const Demo& demo);
