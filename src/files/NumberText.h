#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// Numbers in the game's own text files (config saves, demos, records), read and written
// without the locale.

// The whole of `text` as a number (integers in `base`), or nothing: an empty text, one with
// anything after the number, one out of the type's range and a float that is not finite all
// read as nothing.
template <typename T>
std::optional<T> numberOf(std::string_view text, int base = 10) {
    T value{};
    const char* const last = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), last, value);
    } else {
        result = std::from_chars(text.data(), last, value, base);
    }
    if (result.ec != std::errc{} || result.ptr != last || text.empty()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

// Appends the shortest text that reads back as the same value, to the bit.
template <typename T>
void appendNumber(std::string& out, T value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename T>
std::string numberText(T value) {
    std::string text;
    appendNumber(text, value);
    return text;
}
