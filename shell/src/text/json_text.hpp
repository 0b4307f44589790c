#pragma once
// The two pieces of JSON writing the status record needs.

#include <string>
#include <string_view>

// Appends `text` as a JSON string: quotation mark and reverse solidus escaped, \b \t \n \f \r,
// other control characters as \u00XX; everything else as it is. Invalid UTF-8 sequences are
// written as U+FFFD so that the result is always valid UTF-8.
void append_json_string(std::string& out, std::string_view text);

// The shortest decimal text that reads back as `value`, in positional notation with at least one
// digit on each side of the point ("0.0", "1.0", "0.87777776"); "null" when it is not finite.
std::string json_float(float value);
