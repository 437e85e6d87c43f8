/*
 * Sums octaves of Perlin noise, each at twice the frequency and half the amplitude of the one
 * before, and divides by the total amplitude so that the range does not grow with the octaves.
 */
#include "TileableNoise.h"

#include <stb_perlin.h>

namespace {

constexpr int kNoisePeriod = 256;

}  // namespace

float tileableNoise(float u, float v, int cells, int octaves, float layer) {
    float sum = 0.0f;
    float weight = 0.0f;
    float amplitude = 1.0f;
    // Stops early once cells pass the period: 64 cells and 5 octaves sum only 64, 128 and 256, a
    // weight of 1.75.
    for (int octave = 0; octave < octaves && cells <= kNoisePeriod; ++octave) {
        sum += amplitude * stb_perlin_noise3(u * static_cast<float>(cells),
                                             v * static_cast<float>(cells), layer, cells, cells, 0);
        weight += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    return sum / weight;
}

float plainNoise(float x, float y, int octaves, float layer) {
    float sum = 0.0f;
    float weight = 0.0f;
    float amplitude = 1.0f;
    float frequency = 1.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * stb_perlin_noise3(x * frequency, y * frequency, layer, 0, 0, 0);
        weight += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    return sum / weight;
}
