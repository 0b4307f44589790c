#include "status/env.hpp"

#include "process/environment.hpp"

// The platform parts live in the process layer, which reads PATH for every child the same way.
std::optional<std::string> unicode_env(const char* name) {
    return proc::unicode_env(name);
}

std::filesystem::path path_from_utf8(std::string_view text) {
    return proc::path_from_utf8(text);
}
