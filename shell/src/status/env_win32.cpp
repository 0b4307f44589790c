/*
 * Reads environment values through the wide-character API and converts them to UTF-8, and builds
 * paths from UTF-8 text without going through the ANSI code page.
 */
#include <windows.h>

#include <cstdlib>
#include <string>

#include "status/env.hpp"

namespace {

std::wstring wide(const char* text) {
    std::wstring out;
    for (; *text != '\0'; ++text)
        out += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return out;  // names are ASCII
}

}  // namespace

std::optional<std::string> unicode_env(const char* name) {
    const wchar_t* value = _wgetenv(wide(name).c_str());
    if (value == nullptr)
        return std::nullopt;
    if (*value == L'\0')
        return std::string();
    // With length -1 the terminating NUL is converted and counted too; WC_ERR_INVALID_CHARS makes
    // a lone surrogate fail with 0 instead of being replaced.
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, value, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::nullopt;  // a lone surrogate
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, value, -1, out.data(), length, nullptr,
                        nullptr);
    out.pop_back();  // the terminating NUL
    return out;
}

std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
