#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

class Texture2;

// The surface of one object. Particles keep drawing in the colour of the object they came
// from after it is gone, so a material lives as long as the assets that own it.
struct Material {
    // Owned by the LoadedMaterial that made this material; null in records the game logic
    // makes for itself.
    Texture2* texture = nullptr;
    // 0 to 255 scale, sent to the shaders unscaled.
    glm::vec3 color{0.0f, 0.0f, 0.0f};
    glm::vec3 specularColor{1.0f, 1.0f, 1.0f};
    float shininess = 80.0f;
    // The share of its colour the surface shows with no light on it, 0 to 1: what keeps the
    // enemies visible in an arena without ambient light. 0 adds nothing to the picture.
    float glow = 0.0f;
};

// The one owner of a material and of the texture that it alone samples. Moving the owner
// keeps the material where it is, so scene objects may point at it across the move. A
// default-made owner holds nothing.
class LoadedMaterial {
public:
    LoadedMaterial();
    LoadedMaterial(std::unique_ptr<Texture2> texture, const glm::vec3& color);
    ~LoadedMaterial();
    LoadedMaterial(LoadedMaterial&&) noexcept;
    LoadedMaterial& operator=(LoadedMaterial&&) noexcept;

    Material* get() const { return material.get(); }
    Material* operator->() const { return material.get(); }

private:
    std::unique_ptr<Texture2> texture;
    std::unique_ptr<Material> material;
};

// Loads the image under "Assets/" with its rows flipped into a new texture and returns a new
// material of that colour. Throws ImageFileError (a DataError with the image error's
// text and the file's path) when the image cannot be read.
// Needs a current GL context; the game logic only ever receives materials made here.
LoadedMaterial makeMaterial(float red, float green, float blue, const std::string& texturePath);
