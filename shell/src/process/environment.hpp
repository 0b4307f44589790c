#pragma once
// Environment variables as the shell reads them: a value counts only when it is valid Unicode
// (UTF-8 on Linux; UTF-16, read through the wide API, on Windows).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace proc {

// The value in UTF-8 when the variable is set and valid Unicode (the empty value included);
// nothing when it is absent or not valid Unicode. Read anew at every call.
std::optional<std::string> unicode_env(const char* name);

// A path from UTF-8 text on every platform (on Windows a narrow text would be read in the
// system's ANSI code page).
std::filesystem::path path_from_utf8(std::string_view text);

}  // namespace proc
