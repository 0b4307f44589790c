#include <cstdlib>

#include "process/command.hpp"
#include "utf8/utf8.hpp"

namespace proc {

std::string path_for_child() {
    const char* value = std::getenv("PATH");
    if (value == nullptr || !utf8::is_valid(value))
        return {};
    return value;
}

}  // namespace proc
