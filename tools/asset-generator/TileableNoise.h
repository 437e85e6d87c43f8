#pragma once

// Fractal Perlin noise over the unit square that wraps at its edges, so a texture made from it
// repeats without seams. `cells` is the number of noise cells across the square at the lowest
// octave (a power of two); each octave doubles it, up to the noise's own period of 256.
// `layer` selects an independent pattern. The result lies roughly in -1..1.
float tileableNoise(float u, float v, int cells, int octaves, float layer);

// The same noise without wrapping, in free coordinates, for patterns that need not tile.
float plainNoise(float x, float y, int octaves, float layer);
