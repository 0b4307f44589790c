#pragma once
// The shell's form of an operating-system error: the system's message and its number,
// "No such file or directory (os error 2)".

#include <string>
#include <system_error>

namespace os {

// `code` is errno on POSIX and a GetLastError() value on Windows.
std::string error_text(int code);
std::string last_error_text();
std::string error_text(const std::error_code& error);

}  // namespace os
