#include "assets/Material.h"

#include <utility>

#include "assets/Texture2.h"

LoadedMaterial::LoadedMaterial() = default;

LoadedMaterial::LoadedMaterial(std::unique_ptr<Texture2> image, const glm::vec3& color)
    : texture(std::move(image)), material(std::make_unique<Material>()) {
    material->texture = texture.get();
    material->color = color;
}

LoadedMaterial::~LoadedMaterial() = default;
LoadedMaterial::LoadedMaterial(LoadedMaterial&&) noexcept = default;
LoadedMaterial& LoadedMaterial::operator=(LoadedMaterial&&) noexcept = default;

LoadedMaterial makeMaterial(float red, float green, float blue, const std::string& texturePath) {
    // Every call reads the file again and makes a texture of its own: materials are never
    // shared between objects.
    return LoadedMaterial(loadAssetTexture(texturePath, true), {red, green, blue});
}
