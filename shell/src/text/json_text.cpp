/*
 * Writes the two JSON value forms the status record needs: a quoted, escaped string and a float.
 * append_json_string copies runs of plain ASCII whole and decodes only the rest, one scalar or one
 * invalid byte at a time; json_float relies on to_chars for the shortest text that reads back.
 */
#include "text/json_text.hpp"

#include <charconv>
#include <cmath>

#include "text/utf8.hpp"

namespace {

// A byte that stands for itself in a JSON string: printable ASCII other than '"' and '\\'.
constexpr bool plain_ascii(unsigned char byte) {
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    for (std::size_t pos = 0; pos < text.size();) {
        // Output lines are mostly plain ASCII: copy such runs whole, without decoding.
        std::size_t run = pos;
        while (run < text.size() && plain_ascii(static_cast<unsigned char>(text[run])))
            ++run;
        if (run != pos) {
            out.append(text.substr(pos, run - pos));
            pos = run;
            continue;
        }
        const std::size_t start = pos;
        // decode_utf8 moves pos by one byte on failure, so E2 82 41 becomes two U+FFFD and then A.
        const std::optional<char32_t> scalar = text::decode_utf8(text, pos);
        if (!scalar) {
            out += "\xEF\xBF\xBD";
            continue;
        }
        switch (*scalar) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (*scalar < 0x20) {
                    out += "\\u00";
                    out += hex[*scalar >> 4];
                    out += hex[*scalar & 0xF];
                } else {
                    out.append(text.substr(start, pos - start));
                }
        }
    }
    out += '"';
}

std::string json_float(float value) {
    if (!std::isfinite(value))
        return "null";
    char buffer[64];
    // Fixed notation without a precision is the shortest text that reads back as `value`.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // 1.0f comes out of to_chars as 1, so .0 is added to keep a point: 1.0.
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}
