#include "runner/run_step.hpp"

#include <memory>

#include "process/exit_status.hpp"
#include "process/spawn.hpp"
#include "runner/line_reader.hpp"
#include "status/set_status.hpp"

namespace runner {

void forward_stderr_lines(ForwarderStart start) {
    if (!start.stderr_pipe)
        return;
    for_each_line(*start.stderr_pipe, [&](std::string_view line) {
        status::set_progress(start.app, start.stage, line, start.progress);
    });
}

std::expected<void, std::string> run_step(const fw::AppHandle& app, std::string_view stage,
                                          float progress, proc::Command command,
                                          const ThreadStarter& start_thread) {
    auto failed = [&](std::string_view cause) {
        return std::unexpected(std::string(stage) + ": " + std::string(cause));
    };

    command.path_env = proc::path_for_child();
    command.stdout_mode = proc::Pipe{};
    command.stderr_mode = proc::Pipe{};
    auto child = proc::spawn(std::move(command));
    if (!child)
        return failed(child.error());

    // std::function needs a copyable body; the record itself stays with the thread alone.
    auto start = std::make_shared<ForwarderStart>(
        ForwarderStart{child->take_stderr(), app, std::string(stage), progress});
    auto forwarder = start_thread({}, [start] { forward_stderr_lines(std::move(*start)); });
    start.reset();
    if (!forwarder) {
        // A step like any other that failed: nothing reads its output, so it must not run on.
        (void)child->terminate();
        (void)child->wait();
        return failed("Ausgabe-Thread konnte nicht gestartet werden: " + forwarder.error());
    }

    if (auto out = child->take_stdout()) {
        for_each_line(
            *out, [&](std::string_view line) { status::set_progress(app, stage, line, progress); });
    }
    forwarder->join();  // a fatal error of the forwarder is dropped: the exit code decides

    auto status = child->wait();
    if (!status)
        return failed(status.error());
    if (!proc::exited_successfully(*status)) {
        return std::unexpected(std::string(stage) + " fehlgeschlagen (" +
                               proc::exit_status_text(*status) + ")");
    }
    return {};
}

}  // namespace runner
