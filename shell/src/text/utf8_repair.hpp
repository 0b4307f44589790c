#pragma once
// UTF-8 checks for text that comes from outside: child output, environment values.

#include <string>
#include <string_view>

namespace text {

bool is_valid_utf8(std::string_view bytes);

// `bytes` with every invalid sequence replaced by U+FFFD, one replacement per maximal
// invalid subpart (the usual "lossy" decoding); valid input comes back unchanged.
std::string repaired_utf8(std::string_view bytes);
std::string repaired_utf8(std::string&& bytes);

}  // namespace text
