/*
 * The Windows side of ReadPipe: the Impl owns the read end's handle, and read blocks in one
 * synchronous ReadFile.
 */
#include "os/os_error.hpp"
#include "process/win32_impl.hpp"

namespace proc {

ReadPipe::ReadPipe(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ReadPipe::ReadPipe(ReadPipe&&) noexcept = default;
ReadPipe& ReadPipe::operator=(ReadPipe&&) noexcept = default;
ReadPipe::~ReadPipe() = default;

std::expected<std::size_t, std::string> ReadPipe::read(std::span<std::byte> buffer) {
    DWORD n = 0;
    // ReadFile takes a DWORD count, so a larger span is capped at 1 GiB per call and the caller
    // sees a short read.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1u << 30));
    if (ReadFile(impl_->handle.get(), buffer.data(), wanted, &n, nullptr))
        return static_cast<std::size_t>(n);
    const DWORD code = GetLastError();
    // Every writer has closed its end: the end of the stream.
    if (code == ERROR_BROKEN_PIPE)
        return 0;
    return std::unexpected(os::error_text(static_cast<int>(code)));
}

}  // namespace proc
