#pragma once

#include <cstdlib>
#include <vector>

// The game draws every random number from the one unseeded standard generator. A test fixes
// the sequence with a seed, reads ahead the values the code under test will draw, and then
// seeds again so the code draws exactly those values.
inline std::vector<int> upcomingDraws(unsigned seed, int count) {
    std::srand(seed);
    std::vector<int> draws;
    draws.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        draws.push_back(std::rand());
    }
    std::srand(seed);
    return draws;
}
