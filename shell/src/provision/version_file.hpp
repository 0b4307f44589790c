#pragma once
// "runtime/version.txt": the application version the runtime was provisioned for.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace provision {

// The file's text without white space at both ends; empty when it cannot be read or is not
// valid UTF-8.
std::string read_provisioned_version(const std::filesystem::path& file);

// Creates or replaces the file with exactly `version`, no line end.
std::expected<void, std::string> write_provisioned_version(const std::filesystem::path& file,
                                                           std::string_view version);

// `text` without Unicode white space at both ends.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace provision
