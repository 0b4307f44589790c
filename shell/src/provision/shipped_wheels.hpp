#pragma once
// The wheels shipped in the installation's "wheels" folder: which entries are wheel files, and
// their installation.

#include <filesystem>
#include <string>
#include <vector>

#include "framework/app_handle.hpp"
#include "provision/platform_files.hpp"

namespace provision {

struct ShippedWheel {
    std::filesystem::path path;
    std::string stem;  // the name without ".whl"; empty when it is not valid Unicode
    std::string name;  // the stem up to its first "-"
};

// The wheels in a listing of `folder`, in the listing's order: every entry whose extension is
// exactly "whl", files and folders alike. Entries that could not be read are passed over.
std::vector<ShippedWheel> shipped_wheels(const std::filesystem::path& folder,
                                         const std::vector<ListedName>& listing);

// Installs every "*.whl" of `wheels` (a missing folder: nothing); a failure becomes a status.
// The RAW reader's wheel is installed without its dependencies and then checked; when it
// cannot be installed or loaded the standard version is installed instead.
void install_shipped_wheels(const fw::AppHandle& app, const std::filesystem::path& uv,
                            const std::filesystem::path& python,
                            const std::filesystem::path& wheels);

}  // namespace provision
