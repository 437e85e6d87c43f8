#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>

#include "config/SettingTable.h"

// `from` with another value in the row's field that the game can still use: a flag turned
// over, a number moved by one inside its fixed range, another of a text row's words. Tests
// that walk the table use it to see which settings a file, a header or a setup carries.
inline Settings withOtherValue(const SettingRow& row, Settings from) {
    std::visit(
        [&]<typename T>(T Settings::*field) {
            T& value = from.*field;
            if constexpr (std::is_same_v<T, bool>) {
                value = !value;
            } else if constexpr (std::is_same_v<T, std::string>) {
                const auto other = std::ranges::find_if(
                    row.limit.words, [&](std::string_view word) { return word != value; });
                value = other != row.limit.words.end() ? std::string(*other) : value + "x";
            } else {
                const bool atTop = row.limit.kind == RangeKind::Fixed &&
                                   static_cast<double>(value) + 1 > row.limit.range().highest;
                value = atTop ? value - 1 : value + 1;
            }
        },
        row.field);
    return from;
}
