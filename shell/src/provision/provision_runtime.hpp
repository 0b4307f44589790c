#pragma once
// Preparing the backend's Python runtime under the data root.

#include <expected>
#include <filesystem>
#include <string>

#include "framework/app_handle.hpp"

namespace provision {

// Returns the interpreter of the runtime at once when "runtime/version.txt" names the running
// version and the interpreter exists; otherwise copies the package manager and the backend's
// program files out of the resource folder, creates the virtual environment when its
// interpreter is missing, installs the backend, the shipped wheels and the AI packages, and
// writes "version.txt" last: the steps of provision_steps.hpp, in their order. Progress goes to the
// page as statuses. Blocks for minutes on a first start. The caller (the setup thread) has taken
// over an earlier application's folder and holds the data root's lock.
std::expected<std::filesystem::path, std::string> provision_runtime(const fw::AppHandle& app);

}  // namespace provision
