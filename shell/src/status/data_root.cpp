/*
 * Finds the data root from environment variables in a fixed order, the first usable one winning,
 * and builds the path from it. data_root_source only picks the variable and data_root_at only
 * joins the path, so a caller can compare sources cheaply and rebuild the path only when the
 * source changes.
 */
#include "status/data_root.hpp"

#include <optional>
#include <string>

#include "process/environment.hpp"

namespace status {

namespace {

#ifndef _WIN32
// The XDG rules: an empty or relative value is ignored.
std::optional<std::string> absolute_env(const char* name) {
    auto value = proc::unicode_env(name);
    // An empty or relative value is skipped, so XDG_DATA_HOME=data falls through to HOME.
    if (!value || value->empty() || (*value)[0] != '/')
        return std::nullopt;
    return value;
}
#endif

}  // namespace

DataRootSource data_root_source() {
    using Base = DataRootSource::Base;
    if (auto appdata = proc::unicode_env("APPDATA"))
        return {Base::appdata, std::move(*appdata)};
#ifndef _WIN32
    if (auto xdg = absolute_env("XDG_DATA_HOME"))
        return {Base::xdg_data_home, std::move(*xdg)};
    if (auto home = absolute_env("HOME"))
        return {Base::home, std::move(*home)};
#endif
    if (auto profile = proc::unicode_env("USERPROFILE"))
        return {Base::user_profile, std::move(*profile)};
    return {Base::working_folder, {}};
}

std::filesystem::path data_root_at(const DataRootSource& source) {
    switch (source.base) {
        case DataRootSource::Base::home:
            // HOME=/home/u gives /home/u/.local/share/Fotivela.
            return proc::path_from_utf8(source.value) / ".local" / "share" / kDataRootName;
        case DataRootSource::Base::working_folder:
            return std::filesystem::path(".") / kDataRootName;
        default:
            return proc::path_from_utf8(source.value) / kDataRootName;
    }
}

std::filesystem::path data_root() {
    return data_root_at(data_root_source());
}

}  // namespace status
