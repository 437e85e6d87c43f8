#pragma once

#include <memory>

class Texture2;

// Loads the aiming reticle, "Assets/Texture/target.png", with its rows as in the file (not
// flipped) into a new texture. Throws ImageFileError.
std::unique_ptr<Texture2> loadTargetTexture();
