/*
 * Converts UTF-8 text to a path through char8_t, so no locale or code page reinterprets it.
 */
#include "process/environment.hpp"

namespace proc {

std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

}  // namespace proc
