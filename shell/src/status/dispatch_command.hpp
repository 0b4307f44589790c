#pragma once
// The shell's command dispatcher and its one command.

#include <string>

#include "framework/app_handle.hpp"
#include "framework/command_handler.hpp"

namespace status {

// Handles exactly "setup_status"; any other name is left to the framework.
bool dispatch_command(fw::CommandCall& call);

// The command `setup_status`: the current status record in its JSON form. Arguments are ignored.
std::string setup_status(const fw::AppHandle& app);

}  // namespace status
