/*
 * Keeps an image as one row-major buffer of interleaved 8-bit channels, which set fills from 0-1
 * colours and the writers encode whole, throwing on failure.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb_image_write.h>

Image::Image(int width, int height, int channels)
    : w(width), h(height), c(channels), pixels(static_cast<size_t>(width * height * channels)) {}

// The caller keeps x and y inside the image.
void Image::set(int x, int y, const glm::vec4& value) {
    std::uint8_t* pixel = &pixels[static_cast<size_t>((y * w + x) * c)];
    for (int i = 0; i < c; ++i) {
        // Clamping first stops the byte wrapping; 0.5 scales to 127.5 and rounds to 128.
        const float scaled = std::clamp(value[i], 0.0f, 1.0f) * 255.0f;
        pixel[i] = static_cast<std::uint8_t>(std::lround(scaled));
    }
}

void Image::writePng(const std::string& path) const {
    if (stbi_write_png(path.c_str(), w, h, c, pixels.data(), w * c) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

void Image::writeJpg(const std::string& path, int quality) const {
    if (stbi_write_jpg(path.c_str(), w, h, c, pixels.data(), quality) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

float smoothStep(float edge0, float edge1, float x) {
    // The edges must differ, or this divides by zero.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
