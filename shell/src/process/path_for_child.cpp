#include <cstdlib>

#include "process/command.hpp"
#include "text/utf8_repair.hpp"

namespace proc {

std::string path_for_child() {
    const char* value = std::getenv("PATH");
    if (value == nullptr || !text::is_valid_utf8(value))
        return {};
    return value;
}

}  // namespace proc
