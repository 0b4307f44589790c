/*
 * Reads a variable through getenv and keeps it only when it is valid UTF-8.
 */
#include <cstdlib>

#include "process/environment.hpp"
#include "text/utf8.hpp"

namespace proc {

std::optional<std::string> unicode_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || !text::is_valid_utf8(value))
        return std::nullopt;
    return std::string(value);
}

}  // namespace proc
