#include <windows.h>

#include "process/os_error.hpp"
#include "provision/platform_files.hpp"

namespace provision {

namespace fs = std::filesystem;

bool listed_as_folder(std::uint32_t attributes, std::uint32_t reparse_tag) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return false;
    // Symbolic links and junctions name another place; other reparse points (deduplicated or
    // cloud-backed folders) are folders of their own.
    const bool name_surrogate =
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(reparse_tag);
    return !name_surrogate;
}

std::expected<void, std::string> for_each_entry(const fs::path& folder, const EntryVisitor& visit) {
    WIN32_FIND_DATAW found;
    const std::wstring pattern = (folder / L"*").wstring();
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return std::unexpected(proc::last_os_error_text());
    std::expected<void, std::string> result;
    do {
        const std::wstring_view name(found.cFileName);
        if (name == L"." || name == L"..")
            continue;
        // With FILE_ATTRIBUTE_REPARSE_POINT the listing carries the tag in dwReserved0.
        result = visit({.name = fs::path(name),
                        .is_folder = listed_as_folder(found.dwFileAttributes, found.dwReserved0)});
        if (!result)
            break;
    } while (FindNextFileW(search, &found));
    if (result && GetLastError() != ERROR_NO_MORE_FILES)
        result = std::unexpected(proc::last_os_error_text());
    FindClose(search);
    return result;
}

std::expected<void, std::string> copy_file_replacing(const fs::path& from, const fs::path& to) {
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE))
        return std::unexpected(proc::last_os_error_text());
    return {};
}

std::expected<void, std::string> rename_in_one_step(const std::filesystem::path& from,
                                                    const std::filesystem::path& to) {
    // No MOVEFILE_COPY_ALLOWED (no copy to another volume), no MOVEFILE_REPLACE_EXISTING.
    if (!MoveFileExW(from.c_str(), to.c_str(), 0))
        return std::unexpected(proc::last_os_error_text());
    return {};
}

}  // namespace provision
