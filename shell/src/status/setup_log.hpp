#pragma once
// "setup.log" in the folder "logs" of the data root: one line per status change.

#include <filesystem>
#include <string_view>

namespace status {

// Appends `line` and a line feed in one write: the file is opened, appended to and closed for
// each line, created with its folders when missing. Failures are dropped.
void append_setup_log(std::string_view line);

std::filesystem::path setup_log_path();

}  // namespace status
