#include <windows.h>

#include "os/os_error.hpp"
#include "os/wide_text.hpp"
#include "provision/platform_files.hpp"

namespace provision {

namespace fs = std::filesystem;

namespace {

// A file just written or started can be held open for a moment by another program (a virus
// scanner, the loader): a rename refused for sharing is tried again for up to about a second.
bool move_when_free(const fs::path& from, const fs::path& to) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), 0))
            return true;
        if (GetLastError() != ERROR_SHARING_VIOLATION || attempt == 20)
            return false;
        Sleep(50);
    }
}

}  // namespace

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
        return std::unexpected(os::last_error_text());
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
        result = std::unexpected(os::last_error_text());
    FindClose(search);
    return result;
}

std::expected<std::vector<ListedName>, std::string> list_names(const fs::path& folder) {
    WIN32_FIND_DATAW found;
    const std::wstring pattern = (folder / L"*").wstring();
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return std::unexpected(os::last_error_text());
    constexpr int give_up_after = 8;  // failed reads in a row
    std::vector<ListedName> names;
    for (int failed = 0; failed < give_up_after;) {
        if (failed == 0) {
            const std::wstring_view name(found.cFileName);
            if (!os::narrow_strict(name))
                names.push_back(std::unexpected(std::string("name is not valid Unicode")));
            else if (name != L"." && name != L"..")
                names.push_back(fs::path(name));
        }
        if (FindNextFileW(search, &found)) {
            failed = 0;
            continue;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_NO_MORE_FILES)
            break;
        names.push_back(std::unexpected(os::error_text(static_cast<int>(error))));
        ++failed;
    }
    FindClose(search);
    return names;
}

// CopyFileW's own error is the cause (a full disk: ERROR_DISK_FULL, 112).
std::expected<void, std::string> copy_file_replacing(const fs::path& from, const fs::path& to) {
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE))
        return std::unexpected(os::last_error_text());
    return {};
}

std::expected<void, std::string> put_copy_in_place(const fs::path& from, const fs::path& to,
                                                   bool /*executable: no such permission here*/) {
    remove_leftover_copies(to);
    const std::wstring process = std::to_wstring(GetCurrentProcessId());
    fs::path temporary = to;
    temporary += kTemporaryInfix;
    temporary += process;
    if (auto copied = copy_file_replacing(from, temporary); !copied) {
        DeleteFileW(temporary.c_str());  // whatever a copy that failed midway left
        return copied;
    }
    if (MoveFileExW(temporary.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return {};
    const std::string replace_error = os::last_error_text();
    // A program running from `to` cannot be replaced, but it can be renamed: move it aside and
    // put the copy in its place.
    fs::path aside = to;
    aside += kAsideInfix;
    aside += process + L"-" + std::to_wstring(GetTickCount64());
    if (!move_when_free(to, aside)) {
        DeleteFileW(temporary.c_str());
        return std::unexpected(replace_error);
    }
    if (!move_when_free(temporary, to)) {
        const std::string error = os::last_error_text();
        MoveFileExW(aside.c_str(), to.c_str(), 0);
        DeleteFileW(temporary.c_str());
        return std::unexpected(error);
    }
    DeleteFileW(aside.c_str());  // refused while the old program still runs
    return {};
}

std::expected<void, std::string> rename_in_one_step(const std::filesystem::path& from,
                                                    const std::filesystem::path& to) {
    // No MOVEFILE_COPY_ALLOWED (no copy to another volume), no MOVEFILE_REPLACE_EXISTING.
    if (!MoveFileExW(from.c_str(), to.c_str(), 0))
        return std::unexpected(os::last_error_text());
    return {};
}

std::expected<void, std::string> remove_file(const std::filesystem::path& path) {
    if (DeleteFileW(path.c_str()))
        return {};
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return {};
    return std::unexpected(os::error_text(static_cast<int>(error)));
}

}  // namespace provision
