#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace provision {

// Copies the folder `source` into `target` (created with its parents), leaving out every
// entry named ".venv", "tests" or "__pycache__" at any depth. Links, links to folders
// included, are copied as the files they point to. The first error ends the copy and is
// answered; what was copied so far stays.
std::expected<void, std::string> copy_tree(const std::filesystem::path& source,
                                           const std::filesystem::path& target);

}  // namespace provision
