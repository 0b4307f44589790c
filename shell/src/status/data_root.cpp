#include "status/data_root.hpp"

#include <optional>
#include <string>

#include "process/environment.hpp"

namespace status {

namespace {

#ifndef _WIN32
// The XDG rules: an empty or relative value is ignored.
std::optional<std::filesystem::path> absolute_env(const char* name) {
    auto value = proc::unicode_env(name);
    if (!value || value->empty() || (*value)[0] != '/')
        return std::nullopt;
    return std::filesystem::path(*value);
}
#endif

std::filesystem::path base_folder() {
    if (auto appdata = proc::unicode_env("APPDATA"))
        return proc::path_from_utf8(*appdata);
#ifndef _WIN32
    if (auto xdg = absolute_env("XDG_DATA_HOME"))
        return *xdg;
    if (auto home = absolute_env("HOME"))
        return *home / ".local" / "share";
#endif
    if (auto profile = proc::unicode_env("USERPROFILE"))
        return proc::path_from_utf8(*profile);
    return ".";
}

}  // namespace

std::filesystem::path data_root() {
    return base_folder() / kDataRootName;
}

}  // namespace status
