/*
 * Opens the file for each call, writes every byte in a loop, closes it, and answers the system's
 * error text on failure.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "process/append_file.hpp"
#include "process/os_error.hpp"

namespace proc {

std::expected<void, std::string> append_to_file(const std::filesystem::path& path,
                                                std::string_view bytes) {
    // O_APPEND puts each write at the current end; O_CLOEXEC keeps children from inheriting it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::unexpected(last_os_error_text());
    // A short write (a full disk) is continued rather than lost.
    std::size_t written = 0;
    std::expected<void, std::string> result;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure, so the loop cannot spin forever.
        if (n <= 0) {
            result = std::unexpected(last_os_error_text());
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Empty bytes still create the file and succeed.
    return result;
}

}  // namespace proc
