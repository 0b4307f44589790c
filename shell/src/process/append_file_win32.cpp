#include <mutex>

#include "process/append_file.hpp"
#include "process/os_error.hpp"
#include "process/win32_impl.hpp"

namespace proc {

namespace {
// On NTFS a write through an append-only handle lands at the end in one piece even when other
// handles append at the same time; wine emulates it by seeking to the end and writing, so two
// threads can overwrite each other there. The shell's own appends therefore take turns.
std::mutex append_turns;
}  // namespace

std::expected<void, std::string> append_to_file(const std::filesystem::path& path,
                                                std::string_view bytes) {
    std::lock_guard turn(append_turns);
    // FILE_APPEND_DATA alone: every write lands at the current end of the file.
    UniqueHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::unexpected(last_os_error_text());
    std::size_t written = 0;
    while (written < bytes.size()) {
        DWORD n = 0;
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        if (!WriteFile(file.get(), bytes.data() + written, chunk, &n, nullptr) || n == 0)
            return std::unexpected(last_os_error_text());
        written += n;
    }
    return {};
}

}  // namespace proc
