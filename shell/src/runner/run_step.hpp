#pragma once
// Running one provisioning command to its end, every output line a status of one stage.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "framework/app_handle.hpp"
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

// Starts `command` (its PATH and both output streams are set here, standard input stays the
// shell's), turns every line of standard output (read here) and standard error (read on a
// forwarding thread at the same time) into set_status(stage, line, progress), waits for the
// end and answers:
//   "{stage}: {cause}"                          the command cannot be started, or the wait fails
//   "{stage} fehlgeschlagen ({exit status})"    it ended with another exit code than 0
std::expected<void, std::string> run_step(const fw::AppHandle& app, std::string_view stage,
                                          float progress, proc::Command command);

// The body of the output forwarding thread.
void forward_stderr_lines(ForwarderStart start);

}  // namespace runner
