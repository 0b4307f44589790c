#pragma once
// UTF-8 text from outside the shell (child output, environment values, file contents): checks,
// counting and cutting by Unicode scalar values, and two ways of repairing invalid bytes:
//   - per maximal invalid subpart (repaired_utf8, the usual "lossy" decoding), for whole texts;
//   - per byte (decode_utf8 answers nothing and moves on by one byte), which the JSON writer
//     and the status message's cut count with.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

bool is_valid_utf8(std::string_view bytes);

// `bytes` with every invalid sequence replaced by U+FFFD, one replacement per maximal
// invalid subpart; valid input comes back unchanged.
std::string repaired_utf8(std::string_view bytes);
std::string repaired_utf8(std::string&& bytes);

// Decodes the scalar value at `pos` and advances `pos` past it; on an invalid sequence answers
// nothing and advances by one byte.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& pos);

// The first `count` scalar values of `text` (an invalid byte counts as one), never cut inside a
// sequence; the whole text when it is shorter.
std::string_view first_scalars(std::string_view text, std::size_t count);

}  // namespace text
