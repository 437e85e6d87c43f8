#pragma once

#include "Image.h"

// The four textures of the game. All are light, because the shaders multiply them with the
// objects' material colours.

// Grey (one channel) tileable cloud noise, 256 x 256, values 160..255.
Image paintNoiseTexture();

// RGB wooden crate face: a frame of boards around horizontal planks with a diagonal brace.
Image paintCrateTexture();

// RGB cow hide with black patches and plain pink, nose, black and horn regions (CowTexture.h).
Image paintCowTexture();

// RGBA aiming reticle: rings and a cross on a transparent ground, transparent at every border
// because the game samples it with repeat wrapping.
Image paintTargetTexture();
