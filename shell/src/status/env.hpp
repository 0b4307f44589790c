#pragma once
// Environment values as the shell reads them: UTF-8 text, or absent when not valid Unicode.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The value of `name` when it is set and valid Unicode (the empty text included), in UTF-8.
// On Windows a value holding a lone UTF-16 surrogate counts as absent; on Linux a value that is
// not valid UTF-8.
std::optional<std::string> unicode_env(const char* name);

// A path from UTF-8 text (on Windows not through the ANSI code page).
std::filesystem::path path_from_utf8(std::string_view text);
