#pragma once
// Appending to a log file that other programs may read, rename or delete between appends.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace proc {

// Opens `path` for appending only (created when missing, never truncated; on Windows shared
// with other readers, writers and deleters), writes `bytes` in one write so that appends of
// concurrent callers never split each other, and closes it again.
std::expected<void, std::string> append_to_file(const std::filesystem::path& path,
                                                std::string_view bytes);

}  // namespace proc
