/*
 * Takes the lock that keeps one shell per data root. The data root is created first, and then its
 * lock file is locked without waiting.
 */
#include "setup/data_root_lock.hpp"

#include "os/os_error.hpp"
#include "provision/platform_names.hpp"
#include "status/data_root.hpp"

namespace setup {

std::expected<proc::FileLock, std::string> take_data_root_lock() {
    const std::filesystem::path root = status::data_root();
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec)
        return std::unexpected(os::error_text(ec));
    const std::filesystem::path file = root / kDataRootLockName;
    // try_lock distinguishes a failure, which is an error text, from a lock held elsewhere, which
    // is an empty result.
    auto lock = proc::FileLock::try_lock(file);
    if (!lock)
        return std::unexpected(provision::path_text(file) + ": " + lock.error());
    if (!*lock)
        return std::unexpected(std::string(kAlreadyRunning));
    // The FileLock is moved out to the caller, and the lock lasts as long as the caller keeps it.
    return std::move(**lock);
}

}  // namespace setup
