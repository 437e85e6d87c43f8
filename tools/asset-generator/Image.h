#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

// An 8-bit image being painted, rows from the top, channels interleaved (1 grey, 3 RGB,
// 4 RGBA). Painting works in floats from 0 to 1; storing rounds and clamps.
class Image {
public:
    Image(int width, int height, int channels);

    int width() const { return w; }
    int height() const { return h; }
    int channels() const { return c; }

    // Stores the first `channels` components of `value`.
    void set(int x, int y, const glm::vec4& value);

    // Texture coordinates of a pixel's centre, v upwards as the game samples the image.
    float uOf(int x) const { return (static_cast<float>(x) + 0.5f) / static_cast<float>(w); }
    float vOf(int y) const { return 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h); }

    void writePng(const std::string& path) const;
    void writeJpg(const std::string& path, int quality) const;

private:
    int w;
    int h;
    int c;
    std::vector<std::uint8_t> pixels;
};

// Hermite step from 0 at `edge0` to 1 at `edge1`.
float smoothStep(float edge0, float edge1, float x);
