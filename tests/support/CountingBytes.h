#pragma once

#include <cstddef>
#include <vector>

// Distinct bytes from `first` on, in steps of 7, so a swapped, skewed or dropped byte of a
// pixel upload or copy shows (7 is odd: 256 bytes in a row are all different).
inline std::vector<unsigned char> countingBytes(std::size_t size, unsigned char first = 1) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(first + 7 * i);
    }
    return bytes;
}
