/*
 * Starts the backend as a child process and returns its handle, or a text naming what failed. It
 * makes the logs folder under the data root, opens backend.log emptied, duplicates that open file
 * for standard error, and spawns the interpreter with the serve arguments and the PATH meant for
 * children.
 */
#include "setup/start_backend.hpp"

#include "os/os_error.hpp"
#include "process/spawn.hpp"
#include "status/data_root.hpp"

namespace setup {

std::expected<proc::Child, std::string> start_backend(const std::filesystem::path& interpreter) {
    const std::filesystem::path logs = status::data_root() / "logs";
    std::error_code ec;
    std::filesystem::create_directories(logs, ec);
    if (ec)
        return std::unexpected(os::error_text(ec));

    auto log = proc::OutputFile::create_truncated(logs / "backend.log");
    if (!log)
        return std::unexpected(log.error());
    // Two handles of one open file: both streams share its position, so neither overwrites
    // the other.
    auto log_for_errors = log->duplicate();
    if (!log_for_errors)
        return std::unexpected(log_for_errors.error());

    auto backend = proc::spawn({
        .program = interpreter,
        .args = {"-m", "fotivela.cli", "serve", "--port", kBackendPort},
        .stdout_mode = std::move(*log),
        .stderr_mode = std::move(*log_for_errors),
        .path_env = proc::path_for_child(),
    });
    // The prefix lets the status message show that the spawn step failed.
    if (!backend)
        return std::unexpected("Backend-Start: " + backend.error());
    return std::move(*backend);
}

}  // namespace setup
