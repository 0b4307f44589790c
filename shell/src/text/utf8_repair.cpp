#include "text/utf8_repair.hpp"

#include <cstddef>
#include <cstdint>

namespace text {
namespace {

// Length of the valid sequence starting at `i`, or 0 when none starts there; `*subpart` gets
// the length of the longest prefix that could still have become valid (at least 1).
std::size_t valid_sequence(std::string_view s, std::size_t i, std::size_t* subpart) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    std::uint8_t b0 = byte(i);
    *subpart = 1;
    if (b0 < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0)
            low = 0xA0;
        if (b0 == 0xED)
            high = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0)
            low = 0x90;
        if (b0 == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size())
            return 0;
        std::uint8_t b = byte(i + k);
        std::uint8_t lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
        if (b < lo || b > hi)
            return 0;
        *subpart = k + 1;
    }
    return length;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    std::size_t subpart = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        // Runs of ASCII are the common case in command output.
        if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = valid_sequence(bytes, i, &subpart);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string repaired_utf8(std::string_view bytes) {
    if (is_valid_utf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    std::size_t subpart = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t n = valid_sequence(bytes, i, &subpart);
        if (n > 0) {
            out.append(bytes.substr(i, n));
            i += n;
        } else {
            out.append("\xEF\xBF\xBD");
            i += subpart;
        }
    }
    return out;
}

std::string repaired_utf8(std::string&& bytes) {
    if (is_valid_utf8(bytes))
        return std::move(bytes);
    return repaired_utf8(std::string_view(bytes));
}

}  // namespace text
