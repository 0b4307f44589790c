#pragma once
// Appending one line to a log file in one write, the file opened and closed around it and
// shared with other readers, writers and deleters.

#include <filesystem>
#include <string_view>

// Creates the file when missing; false when it cannot be opened or written.
bool append_line(const std::filesystem::path& file, std::string_view text_with_line_feed);
