#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "os/os_error.hpp"
#include "process/file_lock.hpp"
#include "process/posix_impl.hpp"

namespace proc {

// flock, not fcntl's record locks: those belong to the process, so a second lock of this process
// would be granted, and closing any descriptor of the file would let go of them.
struct FileLock::Impl {
    UniqueFd fd;
};

FileLock::FileLock(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FileLock::FileLock(FileLock&&) noexcept = default;
FileLock& FileLock::operator=(FileLock&&) noexcept = default;
FileLock::~FileLock() = default;

std::expected<std::optional<FileLock>, std::string> FileLock::try_lock(
    const std::filesystem::path& path) {
    // Never through a link: one left at the lock's name (dangling or not) would have the file
    // made or locked somewhere else. Close-on-exec: a child holding a copy would keep the lock
    // after the shell. Non-blocking: a FIFO or device at the name cannot hold the open.
    UniqueFd fd(::open(path.c_str(),
                       O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644));
    if (fd.get() < 0) {
        const int open_error = errno;
        struct stat link;
        if (open_error == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return std::unexpected(std::string(kLockIsALink));
        return std::unexpected(os::error_text(open_error));
    }
    struct stat file;
    if (::fstat(fd.get(), &file) != 0)
        return std::unexpected(os::last_error_text());
    if (!S_ISREG(file.st_mode))
        return std::unexpected(std::string(kLockIsNoFile));
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return std::nullopt;
        if (errno != EINTR)
            return std::unexpected(os::last_error_text());
    }
    return FileLock(std::make_unique<Impl>(std::move(fd)));
}

}  // namespace proc
