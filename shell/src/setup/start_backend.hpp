#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "process/child.hpp"

namespace setup {

// Starts the backend server: `interpreter -m fotivela.cli serve --port 8765`, its standard
// output and error both in "logs/backend.log" under the data root (emptied first), standard
// input the shell's own.
std::expected<proc::Child, std::string> start_backend(const std::filesystem::path& interpreter);

inline constexpr const char* kBackendPort = "8765";

}  // namespace setup
