/*
 * Loads the reticle through the shared asset loader, its top row at t = 0.
 */
#include "assets/TargetTexture.h"

#include "assets/Texture2.h"

std::unique_ptr<Texture2> loadTargetTexture() {
    return loadAssetTexture("Texture/target.png", false);
}
