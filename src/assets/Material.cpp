#include "assets/Material.h"

#include "assets/Texture2.h"

Material* makeMaterial(float red, float green, float blue, const std::string& texturePath) {
    // Every call reads the file again and makes a texture of its own: materials are never
    // shared between objects, and never released.
    Texture2* const texture = loadAssetTexture(texturePath, true);
    auto* const material = new Material;
    material->texture = texture;
    material->color = {red, green, blue};
    material->specularColor = {1.0f, 1.0f, 1.0f};
    material->shininess = 80.0f;
    return material;
}
