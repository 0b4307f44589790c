/*
 * Looks for the resource folder among the candidates in their order. A candidate is accepted when
 * the package manager inside it is a regular file. Otherwise every folder tried goes into one
 * error text.
 */
#include "provision/resource_dir.hpp"

#include "process/executable_path.hpp"
#include "provision/platform_names.hpp"

namespace provision {

std::expected<fs::path, std::string> find_resource_dir(const fs::path& exe_dir) {
    std::string tried;
    for (const fs::path& candidate : resource_dir_candidates(exe_dir)) {
        std::error_code ec;
        // A failed check counts as "not here", and the search goes on to the next candidate.
        if (fs::is_regular_file(resource_uv(candidate), ec))
            return candidate;
        if (!tried.empty())
            tried += ", ";
        tried += candidate.string();
    }
    return std::unexpected("Programmressourcen nicht gefunden (gesucht in: " + tried + ")");
}

// An error in finding the running program's path is passed on unchanged.
std::expected<fs::path, std::string> find_resource_dir_of_running_program() {
    auto exe = proc::executable_path();
    if (!exe)
        return std::unexpected(exe.error());
    return find_resource_dir(exe->parent_path());
}

}  // namespace provision
