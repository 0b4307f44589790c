#include <windows.h>

#include "os/wide_text.hpp"
#include "process/environment.hpp"

namespace proc {

// The process environment itself, not the C runtime's narrow copy of it (which is in the ANSI
// code page and taken at start-up).
std::optional<std::string> unicode_env(const char* name) {
    const std::wstring wide_name = os::widen(name);
    std::wstring value(64, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD size = static_cast<DWORD>(value.size());
        const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
        if (length == 0) {
            // 0 is also the length of an empty value, which counts as set.
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND)
                return std::nullopt;
            return std::string();
        }
        if (length < size) {
            value.resize(length);
            return os::narrow_strict(value);
        }
        value.resize(length);  // the size needed, terminator included
    }
}

}  // namespace proc
