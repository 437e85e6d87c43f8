#pragma once

#include <string>

#include <glm/vec3.hpp>

class Texture2;

// The surface of one object. Never released while the game runs: particles keep drawing in
// the colour of the object they came from after it is gone.
struct Material {
    Texture2* texture = nullptr;
    // 0 to 255 scale, sent to the shaders unscaled.
    glm::vec3 color{0.0f, 0.0f, 0.0f};
    glm::vec3 specularColor{1.0f, 1.0f, 1.0f};
    float shininess = 80.0f;
};

// Loads the image under "Assets/" with its rows flipped into a new texture and returns a new
// material of that colour. Throws ImageFileError (a std::runtime_error with the image error's
// text and the file's path) when the image cannot be read.
// Needs a current GL context; the game logic only ever receives materials made here.
Material* makeMaterial(float red, float green, float blue, const std::string& texturePath);
