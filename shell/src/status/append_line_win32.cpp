#include <windows.h>

#include <mutex>

#include "status/append_line.hpp"

namespace status {

namespace {
// On NTFS a write through an append-only handle lands at the end in one piece even while other
// handles append; wine emulates it by seeking to the end and writing, so two threads can
// overwrite each other's lines there. The shell's own appends therefore take turns.
std::mutex append_turns;
}  // namespace

AppendResult append_line(const std::filesystem::path& file, std::string_view text) {
    std::lock_guard turn(append_turns);
    // FILE_APPEND_DATA alone: every write goes to the current end of the file.
    HANDLE handle = CreateFileW(file.c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return AppendResult::not_opened;
    DWORD written = 0;
    const BOOL ok =
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(handle);
    return ok && written == text.size() ? AppendResult::written : AppendResult::not_written;
}

}  // namespace status
