#pragma once
// UTF-8 checks for text that comes from outside: child output, environment values.

#include <string>
#include <string_view>

namespace utf8 {

bool is_valid(std::string_view bytes);

// `bytes` with every invalid sequence replaced by U+FFFD, one replacement per maximal
// invalid subpart (the usual "lossy" decoding); valid input comes back unchanged.
std::string repaired(std::string_view bytes);
std::string repaired(std::string&& bytes);

}  // namespace utf8
