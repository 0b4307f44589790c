#pragma once
// Appending one line to a log file in one write, the file opened and closed around it and
// shared with other readers, writers and deleters.

#include <filesystem>
#include <string_view>

namespace status {

enum class AppendResult { written, not_opened, not_written };

// Creates the file when missing (not its folder); says whether it could be opened and written.
AppendResult append_line(const std::filesystem::path& file, std::string_view text_with_line_feed);

}  // namespace status
