/*
 * Formats a std::error_code as its message followed by "(os error N)".
 */
#include "os/os_error.hpp"

namespace os {

std::string error_text(const std::error_code& error) {
    return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

}  // namespace os
