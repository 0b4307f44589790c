#pragma once
// What provisioning needs of the file system where the platforms differ: a folder's entries as
// the listing reports them (with or without the entries that cannot be read), the platform's file
// copy, a copy put in place by one rename, a rename in one step and the removal of a file.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace provision {

struct FolderEntry {
    std::filesystem::path name;
    // A folder by the listing's own attributes, links excluded: a link (to a folder or a file)
    // is no folder, and on Windows neither is a junction or any other name-surrogate reparse
    // point.
    bool is_folder = false;
};

using EntryVisitor = std::function<std::expected<void, std::string>(const FolderEntry&)>;

// Calls `visit` for each entry in the order of the listing ("." and ".." left out). Stops at
// the first error, its own or the visitor's, and answers it.
std::expected<void, std::string> for_each_entry(const std::filesystem::path& folder,
                                                const EntryVisitor& visit);

// One entry of a listing: its name, or the error that kept it from being read.
using ListedName = std::expected<std::filesystem::path, std::string>;

// The names in `folder` in the order of the listing ("." and ".." left out). An entry that
// cannot be read is its error in the list, and the listing goes on after it (until reading
// fails several times in a row: it would never get past that place). On Windows a name that is
// not valid UTF-16 counts as unreadable, as no argument or text can carry it. Fails only when
// the folder cannot be listed at all.
std::expected<std::vector<ListedName>, std::string> list_names(const std::filesystem::path& folder);

// The platform's file copy: copies what `from` names (the file a link points to), replacing an
// existing target file.
std::expected<void, std::string> copy_file_replacing(const std::filesystem::path& from,
                                                     const std::filesystem::path& to);

// What put_copy_in_place appends to the target's name for its temporary and for a file it moves
// aside, each followed by the process id (and for the aside file "-<tick>").
inline constexpr const char* kTemporaryInfix = ".new-";
inline constexpr const char* kAsideInfix = ".old-";

// Puts a copy of `from` at `to` by one rename: the copy is written under a temporary name in
// `to`'s folder ("<name>.new-<process>") and then takes `to`'s name, so `to` is never
// half-written and a program still running from `to` keeps its old file (on Windows the old file
// is moved aside first, to "<name>.old-<process>-<tick>", and deleted once nothing runs from
// it). Before it copies, it removes what earlier copies left (remove_leftover_copies). With
// `executable` the copy gets the execute permissions (POSIX) before it takes the name. A failing
// copy answers its own error text.
std::expected<void, std::string> put_copy_in_place(const std::filesystem::path& from,
                                                   const std::filesystem::path& to,
                                                   bool executable);

// Removes the files that earlier copies to `to` left beside it: temporaries of a copy that was
// cut off (the process ended while it copied) and files moved aside. One that cannot be removed
// (on Windows: a program that still runs from it) stays for a later sweep; that is no error.
// Only one shell provisions a data root at a time, so none of them belongs to a running copy.
void remove_leftover_copies(const std::filesystem::path& to);

// Moves `from` to the name `to` in one rename of the file system, never a copy (on Windows
// also never replacing what is at the target).
std::expected<void, std::string> rename_in_one_step(const std::filesystem::path& from,
                                                    const std::filesystem::path& to);

// Removes the file `path` names, never a folder. A file that is not there counts as removed.
std::expected<void, std::string> remove_file(const std::filesystem::path& path);

#ifdef _WIN32
// The rule behind FolderEntry::is_folder for a listed entry's attributes and reparse tag.
bool listed_as_folder(std::uint32_t attributes, std::uint32_t reparse_tag);
#endif

}  // namespace provision
