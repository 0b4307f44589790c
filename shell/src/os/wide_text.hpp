#pragma once
// UTF-8 (the shell's text) to and from UTF-16 (the Windows API's text). Windows only.

#include <optional>
#include <string>
#include <string_view>

namespace os {

// Invalid UTF-8 becomes U+FFFD.
std::wstring widen(std::string_view utf8);

// Nothing when `utf16` is not valid UTF-16 (a lone surrogate).
std::optional<std::string> narrow_strict(std::wstring_view utf16);

// A lone surrogate becomes U+FFFD.
std::string narrow_lossy(std::wstring_view utf16);

}  // namespace os
