#include "status/data_root.hpp"

#include <cstdlib>
#include <optional>
#include <string>

#include "status/utf8.hpp"

namespace {

// The variable's value when it is set and valid Unicode (empty included).
std::optional<std::string> unicode_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || !utf8::is_valid(value))
        return std::nullopt;
    return std::string(value);
}

#ifndef _WIN32
// The XDG rules: an empty or relative value is ignored.
std::optional<std::filesystem::path> absolute_env(const char* name) {
    auto value = unicode_env(name);
    if (!value || value->empty() || (*value)[0] != '/')
        return std::nullopt;
    return std::filesystem::path(*value);
}
#endif

std::filesystem::path base_folder() {
    if (auto appdata = unicode_env("APPDATA"))
        return *appdata;
#ifndef _WIN32
    if (auto xdg = absolute_env("XDG_DATA_HOME"))
        return *xdg;
    if (auto home = absolute_env("HOME"))
        return *home / ".local" / "share";
#endif
    if (auto profile = unicode_env("USERPROFILE"))
        return *profile;
    return ".";
}

}  // namespace

std::filesystem::path data_root() {
    return base_folder() / data_root_name;
}
