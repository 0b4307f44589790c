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
    // Shared for every access, so that only the lock itself decides; not inheritable. A reparse
    // point at the name (a symbolic link, a junction) is opened itself, never followed, and
    // refused: the file would be made or locked somewhere else.
    UniqueHandle handle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle)
        return std::unexpected(os::last_error_text());
    BY_HANDLE_FILE_INFORMATION file;
    if (!GetFileInformationByHandle(handle.get(), &file))
        return std::unexpected(os::last_error_text());
    if ((file.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return std::unexpected(std::string(kLockIsALink));
    if ((file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        GetFileType(handle.get()) != FILE_TYPE_DISK)
        return std::unexpected(std::string(kLockIsNoFile));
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
