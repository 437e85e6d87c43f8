#pragma once

#include "Image.h"

// RGBA application icon, `size` x `size`: the player's cube standing on a patch of meadow
// under a sky, inside a rounded square on a transparent ground.
Image paintIcon(int size);
