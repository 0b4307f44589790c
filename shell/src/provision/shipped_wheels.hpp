#pragma once
// Which entries of the installation's "wheels" folder are wheel files to install.

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace provision
