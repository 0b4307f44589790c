#pragma once
// Finding the installation's resource folder (it holds bin/uv, backend/ and wheels/). The
// desktop host answers fw::AppHandle::Host::resource_dir() with this.

#include <expected>
#include <filesystem>
#include <string>

namespace provision {

// The first candidate folder (see platform_names.hpp) that holds the package manager, or an
// error text naming every folder tried.
std::expected<std::filesystem::path, std::string> find_resource_dir(
    const std::filesystem::path& exe_dir);

// The same for the running program's own folder.
std::expected<std::filesystem::path, std::string> find_resource_dir_of_running_program();

}  // namespace provision
