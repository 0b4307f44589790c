/*
 * Copies a folder recursively. Each listed entry is skipped by name, recursed into when the
 * listing calls it a folder, and otherwise handed to copy_file_replacing. Because a link is never
 * listed as a folder, recursion never follows a link.
 */
#include "provision/copy_tree.hpp"

#include <array>
#include <string_view>

#include "os/os_error.hpp"
#include "provision/platform_files.hpp"

namespace provision {

namespace fs = std::filesystem;

namespace {

bool left_out(const fs::path& name) {
    static constexpr std::array<std::string_view, 3> names = {".venv", "tests", "__pycache__"};
    for (auto skipped : names) {
        // Whole names are compared: "tests" is left out whether it is a folder or a file, while
        // "tests2" is kept.
        if (name == fs::path(skipped))
            return true;
    }
    return false;
}

}  // namespace

std::expected<void, std::string> copy_tree(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec)
        return std::unexpected(os::error_text(ec));
    return for_each_entry(source,
                          [&](const FolderEntry& entry) -> std::expected<void, std::string> {
                              if (left_out(entry.name))
                                  return {};
                              if (entry.is_folder)
                                  return copy_tree(source / entry.name, target / entry.name);
                              return copy_file_replacing(source / entry.name, target / entry.name);
                          });
}

}  // namespace provision
