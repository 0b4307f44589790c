/*
 * Asks GetModuleFileNameW for the running program's path, doubling the buffer until it fits.
 */
#include <windows.h>

#include <string>

#include "os/os_error.hpp"
#include "process/executable_path.hpp"

namespace proc {

std::expected<std::filesystem::path, std::string> executable_path() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0)
            return std::unexpected(os::last_error_text());
        // A length equal to the buffer size means the path was cut off; a smaller one is the full
        // path, without terminator.
        if (length < size) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);  // cut off: try again with more room
    }
}

}  // namespace proc
