#include "provision/copy_tree.hpp"

#include <array>
#include <string_view>

#include "process/os_error.hpp"

namespace provision {

namespace fs = std::filesystem;

namespace {

bool left_out(const fs::path& name) {
    static constexpr std::array<std::string_view, 3> names = {".venv", "tests", "__pycache__"};
    for (auto skipped : names) {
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
        return std::unexpected(proc::os_error_text(ec));
    fs::directory_iterator entries(source, ec);
    if (ec)
        return std::unexpected(proc::os_error_text(ec));
    for (; entries != fs::directory_iterator(); entries.increment(ec)) {
        if (ec)
            return std::unexpected(proc::os_error_text(ec));
        const fs::directory_entry& entry = *entries;
        const fs::path name = entry.path().filename();
        if (left_out(name))
            continue;
        // The type comes from the listing itself; a link is never descended into.
        bool is_link = entry.is_symlink(ec);
        if (ec)
            return std::unexpected(proc::os_error_text(ec));
        bool is_folder = !is_link && entry.is_directory(ec);
        if (ec)
            return std::unexpected(proc::os_error_text(ec));
        if (is_folder) {
            if (auto copied = copy_tree(entry.path(), target / name); !copied)
                return copied;
        } else {
            fs::copy_file(entry.path(), target / name, fs::copy_options::overwrite_existing, ec);
            if (ec)
                return std::unexpected(proc::os_error_text(ec));
        }
    }
    if (ec)
        return std::unexpected(proc::os_error_text(ec));
    return {};
}

}  // namespace provision
