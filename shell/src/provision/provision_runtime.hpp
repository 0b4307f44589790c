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
// writes "version.txt" last. Progress goes to the page as statuses. Blocks for minutes on a
// first start. The caller (the setup thread) has taken over an earlier application's folder and
// holds the data root's lock.
std::expected<std::filesystem::path, std::string> provision_runtime(const fw::AppHandle& app);

// Installs every "*.whl" of `wheels` (a missing folder: nothing); a failure becomes a status.
// The RAW reader's wheel is installed without its dependencies and then checked; when it
// cannot be installed or loaded the standard version is installed instead.
void install_shipped_wheels(const fw::AppHandle& app, const std::filesystem::path& uv,
                            const std::filesystem::path& python,
                            const std::filesystem::path& wheels);

}  // namespace provision
