#pragma once

class Texture2;

// The aiming reticle, loaded once at start-up and never released.
extern Texture2* targetTexture;

// Loads "Assets/Texture/target.png" with its rows as in the file (not flipped) into a new
// texture. Throws ImageFileError.
Texture2* loadTargetTexture();
