#pragma once

#include <optional>
#include <string>
#include <vector>

// The file of DejaVu Sans as fontconfig finds it, else at its standard Debian path; none
// when neither is there.
std::optional<std::string> findOverlayFont();

// The bytes of a TrueType font file; empty when the file cannot be read or holds no font
// that the glyph rasteriser accepts, so a damaged file falls back instead of failing.
std::vector<unsigned char> readFontFile(const std::string& path);
