/*
 * Gives the message, then the number: "No such file or directory (os error 2)".
 */
#include "process/os_error.hpp"

namespace proc {

std::string os_error_text(const std::error_code& error) {
    return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

}  // namespace proc
