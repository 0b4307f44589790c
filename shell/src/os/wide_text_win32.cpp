/*
 * Converts between UTF-8 and UTF-16 with the Win32 code-page functions. Each conversion first asks
 * for the output size and then fills a buffer of exactly that size.
 */
#include <windows.h>

#include "os/wide_text.hpp"

namespace os {
namespace {

std::optional<std::string> narrow(std::wstring_view utf16, DWORD flags) {
    // An empty input returns early, because a size of zero would otherwise be read as a failure.
    if (utf16.empty())
        return std::string();
    const int length = static_cast<int>(utf16.size());
    int size =
        WideCharToMultiByte(CP_UTF8, flags, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, flags, utf16.data(), length, text.data(), size, nullptr, nullptr);
    return text;
}

}  // namespace

std::wstring widen(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int length = static_cast<int>(utf8.size());
    int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), size);
    return text;
}

std::optional<std::string> narrow_strict(std::wstring_view utf16) {
    // WC_ERR_INVALID_CHARS makes a lone surrogate fail the conversion instead of becoming U+FFFD.
    return narrow(utf16, WC_ERR_INVALID_CHARS);
}

std::string narrow_lossy(std::wstring_view utf16) {
    return narrow(utf16, 0).value_or(std::string());
}

}  // namespace os
