/*
 * Reads and writes "runtime/version.txt". Reading takes the whole file as bytes, rejects invalid
 * UTF-8 and trims Unicode white space at both ends, so a line end written by hand still matches.
 * Writing truncates or creates the file and reports the first failure of write or close with the
 * system's error text.
 */
#include "provision/version_file.hpp"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "os/os_error.hpp"
#include "text/utf8.hpp"

namespace provision {

namespace {

// The code points Unicode counts as white space, including the ASCII controls from tab to carriage
// return.
bool is_unicode_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

// `begin` starts at the text's size, meaning no non-space yet, and `end` moves past each non-space
// character. For example, "  1.2 \n" gives begin 2 and end 5, so "1.2". All spaces, or empty text,
// leave begin ≥ end and give an empty view.
std::string_view trim_unicode_space(std::string_view text) {
    std::size_t begin = text.size(), end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t at = pos;
        // decode_utf8 advances pos past the character. An undecodable byte counts as a non-space.
        auto c = text::decode_utf8(text, pos);
        if (c && is_unicode_space(*c))
            continue;
        if (begin == text.size())
            begin = at;
        end = pos;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

std::string read_provisioned_version(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exactly as stored, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    if (!text::is_valid_utf8(text))
        return {};
    return std::string(trim_unicode_space(text));
}

std::expected<void, std::string> write_provisioned_version(const std::filesystem::path& file,
                                                           std::string_view version) {
    // "wb" empties an existing file first, so the file ends up holding exactly `version`.
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out)
        return std::unexpected(os::last_error_text());
    bool written = std::fwrite(version.data(), 1, version.size(), out) == version.size();
    // errno is saved before fclose can overwrite it.
    int write_error = errno;
    // A close error is reported only when the write succeeded, so the first error wins.
    if (std::fclose(out) != 0 && written) {
        written = false;
        write_error = errno;
    }
    if (!written)
        return std::unexpected(os::error_text(write_error));
    return {};
}

}  // namespace provision
