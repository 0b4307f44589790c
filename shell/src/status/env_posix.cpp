/*
 * Reads environment values as UTF-8 text, dropping values that are not valid UTF-8; paths take the
 * text's bytes unchanged.
 */
#include <cstdlib>

#include "status/env.hpp"
#include "status/utf8.hpp"

std::optional<std::string> unicode_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || !utf8::is_valid(value))
        return std::nullopt;
    return std::string(value);
}

std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(text);
}
