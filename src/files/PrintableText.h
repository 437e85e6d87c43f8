#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text from a player's file as a message may show it: every control byte and every byte that
// is not part of a well-formed UTF-8 character becomes '?', so a binary file named in a
// message cannot move the terminal's cursor or switch its character set.
std::string printableText(std::string_view text);

// The number of characters of UTF-8 text; none when it is not well-formed UTF-8 or holds a
// control character (a title is one line of letters, not bytes).
std::optional<std::size_t> textCharacters(std::string_view text);
