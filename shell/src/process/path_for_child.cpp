/*
 * Answers the shell's PATH, or an empty text when unicode_env has none.
 */
#include "process/command.hpp"
#include "process/environment.hpp"

namespace proc {

std::string path_for_child() {
    return unicode_env("PATH").value_or(std::string());
}

}  // namespace proc
