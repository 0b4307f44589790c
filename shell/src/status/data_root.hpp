#pragma once
// The folder "Fotivela" that holds the shell's "logs" and "runtime".

#include <filesystem>

namespace status {

// Read from the environment at every call; never fails. Windows: under %APPDATA%, else
// %USERPROFILE%, else the working folder. Linux: under $APPDATA, $XDG_DATA_HOME,
// $HOME/.local/share, $USERPROFILE, else the working folder. A value that is not valid Unicode
// counts as absent.
std::filesystem::path data_root();

inline constexpr const char* kDataRootName = "Fotivela";

}  // namespace status
