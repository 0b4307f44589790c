#include <cerrno>
#include <cstring>
#include <string>

#include "os/os_error.hpp"

namespace os {

std::string error_text(int code) {
    char buffer[256];
    // GNU strerror_r: answers a pointer that may or may not be `buffer`.
    const char* message = strerror_r(code, buffer, sizeof buffer);
    return std::string(message) + " (os error " + std::to_string(code) + ")";
}

std::string last_error_text() {
    return error_text(errno);
}

}  // namespace os
