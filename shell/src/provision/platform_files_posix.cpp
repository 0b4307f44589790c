#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "os/os_error.hpp"
#include "provision/platform_files.hpp"

namespace provision {

namespace fs = std::filesystem;

std::expected<void, std::string> for_each_entry(const fs::path& folder, const EntryVisitor& visit) {
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec)
        return std::unexpected(os::error_text(ec));
    for (; entries != fs::directory_iterator(); entries.increment(ec)) {
        if (ec)
            return std::unexpected(os::error_text(ec));
        const fs::directory_entry& entry = *entries;
        // The type comes from the listing itself; a link is never descended into.
        const bool is_link = entry.is_symlink(ec);
        if (ec)
            return std::unexpected(os::error_text(ec));
        const bool is_folder = !is_link && entry.is_directory(ec);
        if (ec)
            return std::unexpected(os::error_text(ec));
        if (auto visited = visit({.name = entry.path().filename(), .is_folder = is_folder});
            !visited)
            return visited;
    }
    if (ec)
        return std::unexpected(os::error_text(ec));
    return {};
}

std::expected<std::vector<ListedName>, std::string> list_names(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return std::unexpected(os::last_error_text());
    constexpr int give_up_after = 8;  // failed reads in a row
    std::vector<ListedName> names;
    for (int failed = 0; failed < give_up_after;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno == 0)
                break;  // the end
            names.push_back(std::unexpected(os::error_text(errno)));
            ++failed;
            continue;
        }
        failed = 0;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(fs::path(name));
    }
    ::closedir(dir);
    return names;
}

std::expected<void, std::string> copy_file_replacing(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return std::unexpected(os::error_text(ec));
    return {};
}

std::expected<void, std::string> put_copy_in_place(const fs::path& from, const fs::path& to,
                                                   bool executable) {
    remove_leftover_copies(to);
    fs::path temporary = to;
    temporary += kTemporaryInfix;
    temporary += std::to_string(::getpid());
    auto placed = [&]() -> std::expected<void, std::string> {
        if (auto copied = copy_file_replacing(from, temporary); !copied)
            return copied;
        std::error_code ec;
        if (executable) {
            fs::permissions(temporary,
                            fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::add, ec);
            if (ec)
                return std::unexpected(os::error_text(ec));
        }
        // rename() replaces `to` even while a program runs from it: that one keeps its file.
        return rename_in_one_step(temporary, to);
    }();
    if (!placed) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return placed;
}

std::expected<void, std::string> rename_in_one_step(const std::filesystem::path& from,
                                                    const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return std::unexpected(os::last_error_text());
    return {};
}

std::expected<void, std::string> remove_file(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return std::unexpected(os::last_error_text());
    return {};
}

}  // namespace provision
