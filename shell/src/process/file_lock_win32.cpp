#include "os/os_error.hpp"
#include "process/file_lock.hpp"
#include "process/win32_impl.hpp"

namespace proc {

struct FileLock::Impl {
    UniqueHandle handle;
};

FileLock::FileLock(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FileLock::FileLock(FileLock&&) noexcept = default;
FileLock& FileLock::operator=(FileLock&&) noexcept = default;
FileLock::~FileLock() = default;

std::expected<std::optional<FileLock>, std::string> FileLock::try_lock(
    const std::filesystem::path& path) {
    // Shared for every access, so that only the lock itself decides; not inheritable.
    UniqueHandle handle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle)
        return std::unexpected(os::last_error_text());
    OVERLAPPED first_byte{};
    if (!LockFileEx(handle.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &first_byte)) {
        if (GetLastError() == ERROR_LOCK_VIOLATION)
            return std::nullopt;
        return std::unexpected(os::last_error_text());
    }
    return FileLock(std::make_unique<Impl>(std::move(handle)));
}

}  // namespace proc
