#pragma once

#include <optional>
#include <string>

// The widest and tallest texture an arena may name: four times the largest the game ships,
// and within what every GL 3.3 driver takes. A 20000-pixel square passed every check and then
// ended start-up when the driver refused it.
inline constexpr int kLargestTextureSide = 4096;

// Why the file cannot be an arena's texture: it cannot be read, is no PNG or JPEG image the
// decoder takes whole, or is wider or taller than kLargestTextureSide. None when it can. The
// size is read from the header before anything is decoded, so a huge image costs nothing.
std::optional<std::string> textureFault(const std::string& path);
