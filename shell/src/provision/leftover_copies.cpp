/*
 * Sweeps `to`'s folder for files whose names begin with `to`'s name plus a temporary or aside
 * infix, whatever process id follows, so copies cut off in other runs are matched too; folders are
 * never touched.
 */
#include "provision/platform_files.hpp"

namespace provision {

namespace fs = std::filesystem;

void remove_leftover_copies(const fs::path& to) {
    const fs::path folder = to.parent_path();
    const fs::path::string_type name = to.filename().native();
    const fs::path::string_type temporary = name + fs::path(kTemporaryInfix).native();
    const fs::path::string_type aside = name + fs::path(kAsideInfix).native();
    (void)for_each_entry(folder, [&](const FolderEntry& entry) -> std::expected<void, std::string> {
        const fs::path::string_type& listed = entry.name.native();
        if (!entry.is_folder && (listed.starts_with(temporary) || listed.starts_with(aside)))
            (void)remove_file(folder / entry.name);  // one that cannot go waits for the next sweep
        return {};
    });
}

}  // namespace provision
