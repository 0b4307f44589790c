#pragma once
// The folder "Fotivela" that holds the shell's "logs" and "runtime".

#include <filesystem>
#include <string>

namespace status {

// Read from the environment at every call; never fails. Windows: under %APPDATA%, else
// %USERPROFILE%, else the working folder. Linux: under $APPDATA, $XDG_DATA_HOME,
// $HOME/.local/share, $USERPROFILE, else the working folder. A value that is not valid Unicode
// counts as absent.
std::filesystem::path data_root();

// What decides the data root: the variable that is used and its value. Reading it costs a few
// environment look-ups; turning it into a path (data_root_at) costs several times that, so a
// caller that needs the root for every output line can keep the path while the source stays.
struct DataRootSource {
    enum class Base { appdata, xdg_data_home, home, user_profile, working_folder };
    Base base = Base::working_folder;
    std::string value;  // UTF-8; empty for the working folder
    bool operator==(const DataRootSource&) const = default;
};

DataRootSource data_root_source();
std::filesystem::path data_root_at(const DataRootSource& source);

inline constexpr const char* kDataRootName = "Fotivela";

}  // namespace status
