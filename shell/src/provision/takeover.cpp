/*
 * Moves the data folder of the application's earlier name to the data root, but only when the data
 * root itself is absent. Deleting the version file afterwards makes the next provisioning run
 * every step again.
 */
#include "provision/takeover.hpp"

#include "provision/platform_files.hpp"
#include "status/setup_log.hpp"

namespace provision {

namespace fs = std::filesystem;

void take_over_earlier_data(const fs::path& data_root) {
    std::error_code ec;
    auto status = fs::status(data_root, ec);
    // Goes on when the root is reported missing or its status cannot be read.
    if (!ec && status.type() != fs::file_type::not_found)
        return;  // the data root is there
    fs::path earlier = data_root.parent_path() / "Quendrik";
    if (!fs::is_directory(earlier, ec))
        return;
    // A failed rename leaves both folders as they were, with no log line.
    if (!rename_in_one_step(earlier, data_root))
        return;
    // A failure to delete is ignored.
    fs::remove(data_root / "runtime" / "version.txt", ec);
    status::append_setup_log("[Vorbereiten] Daten von Quendrik übernommen");
}

}  // namespace provision
