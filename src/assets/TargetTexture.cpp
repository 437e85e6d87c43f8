#include "assets/TargetTexture.h"

#include "assets/Texture2.h"

Texture2* targetTexture = nullptr;

Texture2* loadTargetTexture() {
    return loadAssetTexture("Texture/target.png", false);
}
