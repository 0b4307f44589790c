#include "status/setup_log.hpp"

#include <string>
#include <system_error>

#include "status/append_line.hpp"
#include "status/data_root.hpp"

namespace status {

std::filesystem::path setup_log_path() {
    return data_root() / "logs" / "setup.log";
}

void append_setup_log(std::string_view line) {
    const std::filesystem::path path = setup_log_path();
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
