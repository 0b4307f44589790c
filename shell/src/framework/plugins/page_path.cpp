/*
 * Walks the path one UTF-8 sequence at a time, copying valid sequences and escaping each byte of
 * an invalid sequence or of an encoded U+FFFD.
 */
#include "framework/plugins/page_path.hpp"

#include "text/utf8.hpp"

namespace fw {

namespace {

void append_escaped(std::string& out, std::string_view bytes) {
    constexpr char digits[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += "\xef\xbf\xbd";  // U+FFFD
        // Each byte becomes U+FFFD plus two hex digits: 0xfc picks digits[15] and digits[12],
        // giving U+FFFD then "fc".
        out += digits[byte >> 4];
        out += digits[byte & 0xf];
    }
}

}  // namespace

std::string page_path(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t pos = 0; pos < path.size();) {
        const std::size_t start = pos;
        const std::optional<char32_t> scalar = text::decode_utf8(path, pos);
        const std::string_view bytes = path.substr(start, pos - start);
        if (!scalar || *scalar == U'\uFFFD')
            append_escaped(out, bytes);
        else
            out += bytes;
    }
    return out;
}

}  // namespace fw
