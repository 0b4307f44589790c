#pragma once
// Counting and cutting UTF-8 text by Unicode scalar values.

#include <cstddef>
#include <optional>
#include <string_view>

namespace utf8 {

// Decodes the scalar value at `pos` and advances `pos` past it; on an invalid sequence answers
// nothing and advances by one byte.
std::optional<char32_t> decode(std::string_view text, std::size_t& pos);

bool is_valid(std::string_view text);

// The first `count` scalar values of `text` (an invalid byte counts as one), never cut inside a
// sequence; the whole text when it is shorter.
std::string_view first_scalars(std::string_view text, std::size_t count);

}  // namespace utf8
