#include <windows.h>

#include <string>

#include "os/os_error.hpp"
#include "os/wide_text.hpp"

namespace os {

// The system's own message for the code, in the user's language, without its line end:
// "The system cannot find the file specified. (os error 2)".
std::string error_text(int code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message;
    if (length != 0) {
        message.assign(buffer, length);
        LocalFree(buffer);
    }
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    std::string text = message.empty() ? "Unknown error" : narrow_lossy(message);
    return text + " (os error " + std::to_string(code) + ")";
}

std::string last_error_text() {
    return error_text(static_cast<int>(GetLastError()));
}

}  // namespace os
