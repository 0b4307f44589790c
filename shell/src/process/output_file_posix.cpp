/*
 * The POSIX side of OutputFile: each value owns one descriptor in its Impl, closed through
 * UniqueFd when the value is destroyed or moved over.
 */
#include <fcntl.h>
#include <unistd.h>

#include "os/os_error.hpp"
#include "process/posix_impl.hpp"

namespace proc {

OutputFile::OutputFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OutputFile::OutputFile(OutputFile&&) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&&) noexcept = default;
OutputFile::~OutputFile() = default;

std::expected<OutputFile, std::string> OutputFile::create_truncated(
    const std::filesystem::path& path) {
    // Close-on-exec: only the child that gets it as a standard stream may inherit it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::unexpected(os::last_error_text());
    // UniqueFd takes the descriptor over; a failed open leaves nothing to close.
    return OutputFile(std::make_unique<Impl>(UniqueFd(fd)));
}

std::expected<OutputFile, std::string> OutputFile::duplicate() const {
    // Sets close-on-exec in the same step as the copy, so a fork on another thread cannot inherit
    // it in between.
    int fd = ::fcntl(impl_->fd.get(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return std::unexpected(os::last_error_text());
    return OutputFile(std::make_unique<Impl>(UniqueFd(fd)));
}

}  // namespace proc
