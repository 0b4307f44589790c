/*
 * The POSIX side of ReadPipe: the Impl owns the read end as a UniqueFd, and read passes straight
 * to read(2).
 */
#include <unistd.h>

#include <cerrno>

#include "os/os_error.hpp"
#include "process/posix_impl.hpp"

namespace proc {

ReadPipe::ReadPipe(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ReadPipe::ReadPipe(ReadPipe&&) noexcept = default;
ReadPipe& ReadPipe::operator=(ReadPipe&&) noexcept = default;
ReadPipe::~ReadPipe() = default;

std::expected<std::size_t, std::string> ReadPipe::read(std::span<std::byte> buffer) {
    // A read cut short by a signal (EINTR) is tried again; any other error answers its text.
    for (;;) {
        ssize_t n = ::read(impl_->fd.get(), buffer.data(), buffer.size());
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            return std::unexpected(os::last_error_text());
    }
}

}  // namespace proc
