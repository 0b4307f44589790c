#include "os/os_error.hpp"
#include "process/win32_impl.hpp"

namespace proc {

OutputFile::OutputFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OutputFile::OutputFile(OutputFile&&) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&&) noexcept = default;
OutputFile::~OutputFile() = default;

std::expected<OutputFile, std::string> OutputFile::create_truncated(
    const std::filesystem::path& path) {
    // Shared for reading, writing and deleting: the log can be read, and even removed, while
    // the child writes it. Not inheritable: spawn hands the child its own inheritable copy.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::unexpected(os::last_error_text());
    return OutputFile(std::make_unique<Impl>(UniqueHandle(handle)));
}

std::expected<OutputFile, std::string> OutputFile::duplicate() const {
    HANDLE copy = nullptr;
    HANDLE self = GetCurrentProcess();
    if (!DuplicateHandle(self, impl_->handle.get(), self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return std::unexpected(os::last_error_text());
    return OutputFile(std::make_unique<Impl>(UniqueHandle(copy)));
}

}  // namespace proc
