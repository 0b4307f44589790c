#pragma once
// Running one provisioning command to its end, every output line a status of one stage.

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/app_handle.hpp"
#include "framework/thread.hpp"
#include "process/command.hpp"
#include "process/pipe.hpp"

namespace runner {

// What the output forwarding thread owns, released when it ends.
struct ForwarderStart {
    std::optional<proc::ReadPipe> stderr_pipe;
    fw::AppHandle app;
    std::string stage;
    float progress = 0.0f;
};

// How run_step starts its output forwarding thread: fw::start_thread, or a test's stand-in.
using ThreadStarter = std::function<std::expected<fw::Thread, std::string>(
    fw::ThreadOptions options, std::function<void()> body)>;

// Starts `command` (its PATH and both output streams are set here, standard input stays the
// shell's), turns every line of standard output (read here) and standard error (read on a
// forwarding thread at the same time) into set_status(stage, line, progress), waits for the
// end and answers:
//   "{stage}: {cause}"                          the command cannot be started, or the wait fails
//   "{stage}: Ausgabe-Thread konnte nicht gestartet werden: {cause}"
//                                               the forwarding thread cannot be started (the
//                                               command is then ended and waited for)
//   "{stage} fehlgeschlagen ({exit status})"    it ended with another exit code than 0
std::expected<void, std::string> run_step(const fw::AppHandle& app, std::string_view stage,
                                          float progress, proc::Command command,
                                          const ThreadStarter& start_thread = fw::start_thread);

// The body of the output forwarding thread.
void forward_stderr_lines(ForwarderStart start);

}  // namespace runner
