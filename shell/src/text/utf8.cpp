/*
 * Checks, repairs, decodes and cuts UTF-8 text. valid_sequence holds the exact byte ranges of
 * well-formed sequences and serves is_valid_utf8 and repaired_utf8; decode_utf8 works on its own
 * with masks and minimum values, and first_scalars counts with it, so the cut and the JSON writer
 * count invalid bytes one by one.
 */
#include "text/utf8.hpp"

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
    // The narrowed second-byte ranges exclude overlong forms (E0, F0), surrogates (ED) and values
    // above U+10FFFF (F4); bytes outside C2 to F4 never lead.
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
        // For E2 82 41 the prefix E2 82 could still have become valid, so subpart is 2, one U+FFFD
        // replaces both bytes and A follows.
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
    // Valid input is moved out without a copy.
    if (is_valid_utf8(bytes))
        return std::move(bytes);
    return repaired_utf8(std::string_view(bytes));
}

// pos must be below text.size(). For C3 A9, 0x03 from the lead shifted six bits and joined with
// 0x29 gives 0xE9, not below the minimum 0x80, so the result is é and pos advances by two.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return std::nullopt;
    }
    if (pos + length > text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms such as E0 80 80, which decodes to 0.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return value;
}

std::string_view first_scalars(std::string_view text, std::size_t count) {
    // Every scalar (and every invalid byte) takes at least one byte.
    if (text.size() <= count)
        return text;
    // 400 bytes of two-byte scalars hold only 200 scalars for a count of 300, so the loop reaches
    // the end and the whole text is kept.
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n)
        decode_utf8(text, pos);
    return text.substr(0, pos);
}

}  // namespace text
