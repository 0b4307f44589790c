/*
 * Resolves the executable by reading the /proc/self/exe link, answering the filesystem error text
 * otherwise.
 */
#include "os/os_error.hpp"
#include "process/executable_path.hpp"

namespace proc {

std::expected<std::filesystem::path, std::string> executable_path() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::unexpected(os::error_text(ec));
    return path;
}

}  // namespace proc
