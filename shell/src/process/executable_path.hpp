#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace proc {

// The absolute path of the running program's executable.
std::expected<std::filesystem::path, std::string> executable_path();

}  // namespace proc
