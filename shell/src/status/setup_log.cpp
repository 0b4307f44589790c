#include "status/setup_log.hpp"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "status/append_line.hpp"
#include "status/data_root.hpp"

namespace status {

namespace {

std::filesystem::path log_file_under(const std::filesystem::path& root) {
    return root / "logs" / "setup.log";
}

// The log file for the environment as it is now. The environment is read at every call; the
// path is built again only when what decides the data root has changed since this thread's last
// line, as building it cost more than the rest of a line's own work.
const std::filesystem::path& current_log_file() {
    struct Known {
        DataRootSource source;
        std::filesystem::path file;
    };
    thread_local std::optional<Known> known;
    DataRootSource source = data_root_source();
    if (!known || known->source != source) {
        std::filesystem::path file = log_file_under(data_root_at(source));
        known.emplace(Known{std::move(source), std::move(file)});
    }
    return known->file;
}

}  // namespace

std::filesystem::path setup_log_path() {
    return log_file_under(data_root());
}

void append_setup_log(std::string_view line) {
    const std::filesystem::path& path = current_log_file();
    std::string text;
    text.reserve(line.size() + 1);
    text += line;
    text += '\n';
    // The folders exist at every line but the first: make them only when the file cannot be
    // opened, then try once more.
    if (append_line(path, text) != AppendResult::not_opened)
        return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return;
    (void)append_line(path, text);
}

}  // namespace status
